// The grey of a disabled tool's picture.
#include <gtest/gtest.h>

#include "ui/pictures.h"

namespace {

TEST(Pictures, EveryColourTurnsIntoALightGreyOfItsLightness) {
    struct Case {
        const char *svg, *grey;
    };
    for (const Case& c : {
             Case{R"(fill="#000000")", R"(fill="#969696")"},
             Case{R"(fill="#FFFFFF")", R"(fill="#e1e1e1")"},
             Case{R"(fill="#fff")", R"(fill="#e1e1e1")"},
             Case{R"(stroke="#cc0000" fill="#4e9a06")", R"(stroke="#a7a7a7" fill="#b7b7b7")"},
             // Not colours: too short, too long, not hexadecimal, at the very end.
             Case{R"(href="#ab" id="#abcdefa" x="#ggg")", R"(href="#ab" id="#abcdefa" x="#ggg")"},
             Case{"#", "#"},
             Case{"<path d=\"M0 0\"/>", "<path d=\"M0 0\"/>"},
         })
        EXPECT_EQ(en_gris(c.svg), c.grey) << c.svg;
}

}  // namespace
