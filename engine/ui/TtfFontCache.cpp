// SPDX-License-Identifier: MIT
#include "engine/ui/TtfFontCache.h"

#include <SDL_ttf.h>
#include <tinyxml.h>

#include <map>
#include <set>
#include <utility>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/XmlText.h"

namespace engine {
namespace {

// Turns a label's font name and pixel size into an open SDL_ttf font. The name is resolved to an
// asset path through an XML mapping, the path is opened at that size and kept, and a bundled
// fallback is tried when opening fails. One cache for the whole program holds the mapping, the
// open fonts and the failures already seen. The library starts with the first attempt to open a
// font and stops on a reset, after which font pointers handed out earlier must not be used.
const char* const kMappingFile = "fonts/fonts.xml";
// Used when the mapping file is missing or names no default.
const char* const kFallbackFont = "fonts/DejaVuSans.ttf";

struct FontMapping {
    bool loaded = false;
    std::string defaultFile = kFallbackFont;
    std::map<std::string, std::string> files;
};

class FontCache {
public:
    ~FontCache() { closeAll(); }

    FontMapping& mapping() {
        const std::string& root = FileUtils::instance().getAssetRoot();
        // A changed asset root discards the whole mapping before reading again, so no names from
        // the old root survive.
        if (!m_mapping.loaded || m_mappingRoot != root) {
            m_mapping = FontMapping();
            m_mappingRoot = root;
            loadMapping();
        }
        return m_mapping;
    }

    // Keyed by the full path, so that a change of the asset root finds the files anew.
    TTF_Font* open(const std::string& file, int size) {
        FileUtils& files = FileUtils::instance();
        auto key = std::make_pair(files.fullPathFor(file), size);
        auto it = m_fonts.find(key);
        if (it != m_fonts.end())
            return it->second;
        // A file that failed at this size is not tried again until closeAll. A failed library
        // start is not recorded against the file, so the next call tries that again.
        if (key.first.empty() || m_unopenable.count(key) || !initLibrary())
            return nullptr;
        TTF_Font* font = nullptr;
        // An absent file also leaves the font null, and is then remembered as unopenable.
        if (files.assetExists(file))
            font = TTF_OpenFont(key.first.c_str(), size);
        if (font)
            m_fonts.emplace(key, font);
        else
            m_unopenable.insert(key);
        return font;
    }

    // Looks up without opening, which lets ttfFontFor tell a name's own file from the fallback.
    bool isOpen(const std::string& file, int size) const {
        return m_fonts.count(std::make_pair(FileUtils::instance().fullPathFor(file), size)) != 0;
    }

    // True the first time a (name, size) fails, so that each failure is logged once.
    bool firstFailure(const std::string& name, int size) {
        return m_failures.insert(std::make_pair(name, size)).second;
    }

    void closeAll() {
        // Fonts must be closed while the library is still running, so this comes before TTF_Quit.
        for (auto& entry : m_fonts)
            TTF_CloseFont(entry.second);
        m_fonts.clear();
        // Forgetting the failures lets the same files be tried, and the same names logged, again.
        m_failures.clear();
        m_unopenable.clear();
        m_mapping = FontMapping();
        // TTF_Quit is called only to match a successful TTF_Init.
        if (m_initialised)
            TTF_Quit();
        m_initialised = false;
    }

private:
    bool initLibrary() {
        if (m_initialised)
            return true;
        if (TTF_Init() != 0) {
            if (!m_initFailureLogged)
                log("fonts: TTF_Init failed: %s", TTF_GetError());
            // This flag outlives closeAll, so a library that cannot start is logged once per run.
            m_initFailureLogged = true;
            return false;
        }
        m_initialised = true;
        return true;
    }

    void loadMapping() {
        // Set before reading, so a missing or malformed file is not read and logged again on every
        // lookup.
        m_mapping.loaded = true;
        std::string text;
        if (!FileUtils::instance().assetExists(kMappingFile) ||
            !FileUtils::instance().readAsset(kMappingFile, text)) {
            log("fonts: %s is missing; every font name uses %s", kMappingFile, kFallbackFont);
            return;
        }
        TiXmlDocument doc;
        const bool parsed = parseXmlText(doc, text, std::string("fonts: ") + kMappingFile);
        const TiXmlElement* root = parsed ? doc.RootElement() : nullptr;
        if (!parsed && !doc.Error())
            return;  // not UTF-8: logged; every font name uses the fallback
        if (!root || root->ValueStr() != "fonts") {
            log("fonts: %s is malformed; every font name uses %s", kMappingFile, kFallbackFont);
            return;
        }
        if (const char* def = root->Attribute("default"))
            m_mapping.defaultFile = def;
        for (const TiXmlElement* e = root->FirstChildElement("font"); e;
             e = e->NextSiblingElement("font")) {
            const char* name = e->Attribute("name");
            const char* file = e->Attribute("file");
            // Entries lacking either attribute are skipped; when a name occurs twice, the later
            // entry wins.
            if (name && file)
                m_mapping.files[name] = file;
        }
    }

    FontMapping m_mapping;
    std::string m_mappingRoot;
    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
    std::set<std::pair<std::string, int>> m_unopenable;  // files that failed to open
    std::set<std::pair<std::string, int>> m_failures;    // font names already logged
    bool m_initialised = false;
    bool m_initFailureLogged = false;
};

FontCache& cache() {
    // Built on first use; its destructor closes the fonts at program exit.
    static FontCache instance;
    return instance;
}

bool looksLikeFontFile(const std::string& name) {
    auto endsWith = [&](const char* suffix) {
        std::string s(suffix);
        // The length test comes first because the subtraction is unsigned and would wrap for a
        // short name. Case must match, so ".Ttf" is not accepted.
        return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    return endsWith(".ttf") || endsWith(".TTF") || endsWith(".otf") || endsWith(".OTF");
}

}  // namespace

namespace {

// The file a font name maps to; `unknown` tells that the name is neither mapped nor a file.
std::string resolveFontFile(const std::string& fontName, bool& unknown) {
    FontMapping& mapping = cache().mapping();
    unknown = false;
    // The mapping is asked first, so a listed name wins even when an asset has the same path. An
    // empty name counts as a request for the default and is not reported as unknown.
    auto it = mapping.files.find(fontName);
    if (it != mapping.files.end())
        return it->second;
    if (fontName.empty())
        return mapping.defaultFile;
    // The suffix test keeps other existing assets, such as images, from being taken for fonts.
    if (looksLikeFontFile(fontName) && FileUtils::instance().assetExists(fontName))
        return fontName;
    unknown = true;
    return mapping.defaultFile;
}

}  // namespace

std::string ttfFontFileFor(const std::string& fontName) {
    bool unknown = false;
    return resolveFontFile(fontName, unknown);
}

TTF_Font* ttfFontFor(const std::string& fontName, int pixelSize) {
    // Zero and negative sizes are raised to 1, and the raised size is the one used for caching and
    // logging.
    if (pixelSize < 1)
        pixelSize = 1;
    FontCache& fonts = cache();
    bool unknown = false;
    std::string file = resolveFontFile(fontName, unknown);
    TTF_Font* font = fonts.open(file, pixelSize);
    // The mapped file is broken or missing: try the bundled fallback before giving up.
    if (!font && file != kFallbackFont)
        font = fonts.open(kFallbackFont, pixelSize);
    // The quiet path needs a known name and its own file open at this size; a font alone may be
    // the fallback. If the file is the fallback itself, this holds as well.
    if (font && !unknown && fonts.isOpen(file, pixelSize))
        return font;
    // The size is part of the key, so the same bad name is logged once for each size used.
    if (fonts.firstFailure(fontName, pixelSize)) {
        if (!font)
            log("fonts: no font file can be opened for font '%s' (tried %s and %s); text is not "
                "drawn",
                fontName.c_str(), file.c_str(), kFallbackFont);
        else if (unknown)
            log("fonts: unknown font '%s'; using %s", fontName.c_str(),
                fonts.isOpen(file, pixelSize) ? file.c_str() : kFallbackFont);
        else
            log("fonts: cannot open %s for font '%s'; using %s", file.c_str(), fontName.c_str(),
                kFallbackFont);
    }
    return font;
}

void resetTtfFonts() {
    // The next lookup reads the mapping again and reopens fonts on demand.
    cache().closeAll();
}

}  // namespace engine
