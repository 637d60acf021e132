/*
 * Damages text at random for tests that feed broken answers to a parser. The draws come from the
 * caller's generator, so the same seed and text give the same damage, and the number of rounds can
 * be raised through the environment.
 */
#pragma once

#include <cstdlib>
#include <string>

#include "base/Random.h"
#include "support/RunLength.h"

namespace online {

// DRAVIK_MUTATIONS=10000 makes a long run, best under the sanitizers.
inline int MutationCount() {
    return tests::RunLength("DRAVIK_MUTATIONS", 300);
}

inline std::string Mutated(std::string text, base::Random& random) {
    static const std::string kSplinters[] = {"null",
                                             "[]",
                                             "{}",
                                             "-1",
                                             "1e999",
                                             "99999999999999999999",
                                             "\"",
                                             "\\ud800",
                                             "\\u0000",
                                             "\r\n",
                                             "\xff",
                                             std::string(3000, '['),
                                             std::string(3000, 'a'),
                                             "\r\nRange: bytes=900-5,-7\r\n",
                                             "\r\nTransfer-Encoding: chunked\r\n"};
    // Used for indexes, so it relies on Range leaving out its upper end. The limit must be above
    // zero, which is why the loop stops once a cut has emptied the text.
    const auto below = [&](std::size_t limit) { return random.Range(0, static_cast<int>(limit)); };
    for (int hits = random.Range(1, 3); hits > 0 && !text.empty(); --hits) {
        const std::size_t at = below(text.size());
        const std::string& splinter = kSplinters[below(std::size(kSplinters))];
        switch (random.Range(0, 6)) {
            case 0:
                text.resize(at);
                break;
            case 1:
                text.erase(at, below(20));
                break;
            case 2:
                text.insert(at, splinter);
                break;
            case 3:
                // A whole value, so that the JSON often stays well-formed.
                if (const auto colon = text.find("\":", at); colon != text.npos) {
                    // In {"state":"success","n":1} a match at 7 puts the value at 9 and the comma
                    // at 18, so 18 - 7 - 2 = 9 characters go. With no comma or brace left, the
                    // count is huge and replace stops at the end of the text.
                    text.replace(colon + 2, text.find_first_of(",}", colon) - colon - 2, splinter);
                }
                break;
            default:
                text[at] ^= static_cast<char>(1 << below(8));
        }
    }
    return text;
}

}  // namespace online
