/*
 * Reads the help book's sources for the tests. read_book takes every .htm file in a folder, sorted
 * by name, and extracts each page's pre blocks. It then reads the project file ayuda.hhp for the
 * [FILES] list and the book's settings, and parses the contents and index files it names. All
 * parsing is plain string search, so it depends on the exact spelling of tags and on double-quoted
 * attributes. html_unescape decodes only a fixed set of entities.
 */
#include "tests/compiler/book_pages.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "tests/compiler/test_support.h"

namespace {

// The values of every attribute `attr="..."' inside the tags that start with `tag'.
std::vector<std::string> attribute_values(const std::string& html, const std::string& tag,
                                          const std::string& attr) {
    std::vector<std::string> out;
    // tag is matched as a text prefix, such as "<a ", so only elements written that way are seen;
    // each element runs to the next '>'.
    for (size_t at = html.find(tag); at != std::string::npos; at = html.find(tag, at + 1)) {
        const size_t end = html.find('>', at);
        const std::string element = html.substr(at, end - at);
        // Only the form attr=" is found, with a double quote directly after the '='.
        const size_t a = element.find(attr + "=\"");
        if (a == std::string::npos) continue;
        // Adding 2 skips the '=' and the opening quote.
        const size_t start = a + attr.size() + 2;
        out.push_back(html_unescape(element.substr(start, element.find('"', start) - start)));
    }
    return out;
}

std::vector<BookBlock> pre_blocks(const std::string& html) {
    std::vector<BookBlock> out;
    const std::string open = "<pre class=\"";
    for (size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        const size_t kindStart = at + open.size();
        const size_t kindEnd = html.find('"', kindStart);
        // The text begins after the '>' that closes the opening tag.
        size_t textStart = html.find('>', kindEnd) + 1;
        // As in HTML, a line break right after the tag is not part of the text.
        if (html.compare(textStart, 1, "\n") == 0) ++textStart;
        const size_t textEnd = html.find("</pre>", textStart);
        out.push_back({html.substr(kindStart, kindEnd - kindStart),
                       html_unescape(html.substr(textStart, textEnd - textStart))});
    }
    return out;
}

// The entries of a .hhc or .hhk file: one <object type="text/sitemap"> each.
std::vector<SitemapEntry> sitemap(const std::string& text) {
    std::vector<SitemapEntry> out;
    const std::string open = "<object type=\"text/sitemap\">";
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        // The object runs up to its own </object>.
        const std::string object = text.substr(at, text.find("</object>", at) - at);
        std::string name, local;
        for (const std::string& param : {std::string("Name"), std::string("Local")}) {
            const std::string key = "<param name=\"" + param + "\" value=\"";
            const size_t p = object.find(key);
            // A missing Name or Local stays empty, and the entry is still kept, in file order.
            if (p == std::string::npos) continue;
            const size_t start = p + key.size();
            (param == "Name" ? name : local) =
                html_unescape(object.substr(start, object.find('"', start) - start));
        }
        out.emplace_back(name, local);
    }
    return out;
}

}  // namespace

std::string html_unescape(std::string_view text) {
    static const std::pair<const char*, const char*> named[] = {
        {"&lt;", "<"},   {"&gt;", ">"},  {"&amp;", "&"},        {"&quot;", "\""},
        {"&#x27;", "'"}, {"&#39;", "'"}, {"&nbsp;", "\xC2\xA0"}};
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '&') {
            for (const auto& [entity, value] : named) {
                // Each '&' is tried once and output is never rescanned, so "&amp;lt;" becomes
                // "&lt;", not "<". Entities not in the list are copied unchanged.
                if (text.substr(i).starts_with(entity)) {
                    out += value;
                    i += std::string_view(entity).size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

std::vector<std::string> page_links(const std::string& html) {
    return attribute_values(html, "<a ", "href");
}

std::vector<std::string> page_anchors(const std::string& html) {
    return attribute_values(html, "<a ", "name");
}

std::string page_title(const std::string& html) {
    const size_t open = html.find("<title>");
    if (open == std::string::npos) return "";
    // 7 is the length of "<title>".
    const size_t start = open + 7, end = html.find("</title>", start);
    return end == std::string::npos ? "" : html_unescape(html.substr(start, end - start));
}

const BookPage* Book::page(const std::string& file) const {
    // Linear search; the pointer returned stays valid only while pages is unchanged.
    for (const BookPage& p : pages) {
        if (p.file == file) return &p;
    }
    return nullptr;
}

Book read_book(const std::string& docsDir) {
    namespace fs = std::filesystem;
    Book book;
    // Only the folder's top level is read.
    for (const auto& entry : fs::directory_iterator(docsDir)) {
        if (entry.path().extension() != ".htm") continue;
        const std::string html = read_file(entry.path().string());
        book.pages.push_back({entry.path().filename().string(), html, pre_blocks(html)});
    }
    // Sorting makes the page order independent of directory iteration.
    std::sort(book.pages.begin(), book.pages.end(),
              [](const BookPage& a, const BookPage& b) { return a.file < b.file; });
    std::istringstream project(read_file(docsDir + "/ayuda.hhp"));
    bool inFiles = false;
    for (std::string line; std::getline(project, line);) {
        // Drops the '\r' of CRLF line endings.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '[') {
            // Each section header switches inFiles, so only lines under [FILES] are listed.
            inFiles = line == "[FILES]";
        } else if (inFiles) {
            book.projectFiles.push_back(line);
        } else if (line.starts_with("Contents file=")) {
            // The value is everything after the first '='.
            book.contentsFile = line.substr(line.find('=') + 1);
        } else if (line.starts_with("Index file=")) {
            book.indexFile = line.substr(line.find('=') + 1);
        } else if (line.starts_with("Title=")) {
            book.title = line.substr(line.find('=') + 1);
        } else if (line.starts_with("Default topic=")) {
            book.defaultTopic = line.substr(line.find('=') + 1);
        }
    }
    if (!book.contentsFile.empty()) {
        book.contents = sitemap(read_file(docsDir + "/" + book.contentsFile));
    }
    if (!book.indexFile.empty()) book.index = sitemap(read_file(docsDir + "/" + book.indexFile));
    return book;
}
