// The help book as its sources in docs/ hold it: the pages with their example blocks, the
// index and contents files, and the project that lists them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One <pre class="KIND"> block of a page, with its text's HTML entities decoded.
struct BookBlock {
    std::string kind;
    std::string text;
};

struct BookPage {
    std::string file;
    std::string html;
    std::vector<BookBlock> blocks;
};

// Name and Local (a page, optionally with "#anchor") of one entry of a sitemap file.
using SitemapEntry = std::pair<std::string, std::string>;

struct Book {
    std::vector<BookPage> pages;  // every .htm file of the folder
    std::vector<std::string> projectFiles;
    std::string title, contentsFile, indexFile, defaultTopic;
    std::vector<SitemapEntry> contents, index;

    const BookPage* page(const std::string& file) const;
};

Book read_book(const std::string& docsDir);
std::string html_unescape(std::string_view text);
// The href targets of a page's links, and the names its anchors define.
std::vector<std::string> page_links(const std::string& html);
std::vector<std::string> page_anchors(const std::string& html);
// The text of a page's <title>, empty when it has none.
std::string page_title(const std::string& html);
