#include "engine/layout/LayoutImages.h"

#include <tinyxml.h>

#include <algorithm>

#include "engine/io/FileUtils.h"
#include "engine/io/XmlText.h"

namespace engine {

namespace {

bool namesImage(const std::string& value) {
    const std::string suffix = ".png";
    return value.size() > suffix.size() &&
           value.compare(value.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void collect(const TiXmlElement& element, std::vector<std::string>& out) {
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next()) {
        const std::string value = a->ValueStr();
        if (namesImage(value) && std::find(out.begin(), out.end(), value) == out.end())
            out.push_back(value);
    }
    for (const TiXmlElement* child = element.FirstChildElement(); child;
         child = child->NextSiblingElement())
        collect(*child, out);
}

}  // namespace

std::vector<std::string> layoutImageFiles(const std::string& name) {
    std::vector<std::string> images;
    const std::string path = "layouts/" + name + ".xml";
    FileUtils& files = FileUtils::instance();
    std::string text;
    if (!FileUtils::isInsideRoot(path) || !files.assetExists(path) ||
        !files.readAsset(path, text) || !isValidUtf8(text))
        return images;
    TiXmlDocument doc;
    if (!parseXmlText(doc, text, path) || !doc.RootElement())
        return images;
    collect(*doc.RootElement(), images);
    return images;
}

}  // namespace engine
