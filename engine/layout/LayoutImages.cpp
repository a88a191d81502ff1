// SPDX-License-Identifier: MIT
#include "engine/layout/LayoutImages.h"

#include <tinyxml.h>

#include <algorithm>

#include "engine/io/FileUtils.h"
#include "engine/io/XmlText.h"
#include "engine/ui/BMFont.h"

namespace engine {

namespace {

// Lists the images a layout will need by walking its XML without creating a node. The file is read
// and parsed, then collect visits each element, taking PNG values directly and following font
// files to their atlas image. Both file reads test the path and its existence first, so an absent
// file ends quietly.
bool endsWith(const std::string& value, const std::string& suffix) {
    // The strict comparison refuses a value that is nothing but the suffix: ".png" alone names no
    // image.
    return value.size() > suffix.size() &&
           value.compare(value.size() - suffix.size(), suffix.size(), suffix) == 0;
}

/// The atlas image of a bitmap font file, or empty; read quietly (a label that uses the
/// font reports its faults).
std::string atlasOf(const std::string& fntFile) {
    FileUtils& files = FileUtils::instance();
    std::string text, fault;
    BMFont font;
    // The order matters: isInsideRoot and assetExists come first because readAsset logs a missing
    // or refused path.
    if (!FileUtils::isInsideRoot(fntFile) || !files.assetExists(fntFile) ||
        !files.readAsset(fntFile, text) || !font.parse(text, fntFile, fault))
        return std::string();
    return font.atlasFile();
}

void addOnce(const std::string& image, std::vector<std::string>& out) {
    if (!image.empty() && std::find(out.begin(), out.end(), image) == out.end())
        out.push_back(image);
}

void collect(const TiXmlElement& element, std::vector<std::string>& out) {
    // An element's attributes are taken before its children, which gives document order.
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next()) {
        const std::string value = a->ValueStr();
        if (endsWith(value, ".png"))
            addOnce(value, out);
        else if (endsWith(value, ".fnt"))
            addOnce(atlasOf(value), out);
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
    // Checked here although parseXmlText checks again, because that function logs text that is not
    // UTF-8 and this one must stay quiet.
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
