// The help-topic keys that compile errors carry, read from the compiler's sources: the topic
// argument of every call that reports an error or passes a topic on, so that a new key cannot
// go without its page in the help book.
#pragma once

#include <set>
#include <string>
#include <vector>

struct TopicScan {
    std::set<std::string> keys;
    // Calls whose topic argument is neither a literal nor a topic variable, as "FILE:LINE: ARG":
    // the scan cannot tell their key, so it must learn the new form.
    std::vector<std::string> unreadable;
};

TopicScan scan_topic_keys(const std::string& compilerDir);
