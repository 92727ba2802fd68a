#pragma once
// One achievement of the list: its string id (the stem of its saved keys), texts, coin reward
// and the count that unlocks it.

#include <string>

namespace bi {
template <class T>
class FieldBuilder;
}

struct Achievement {
    std::string id;
    std::string title;
    std::string description;
    int reward = 0;
    int goal = 0;
    int progress = 0;  // the last count written; views read the saved count

    static void reflect(bi::FieldBuilder<Achievement>& f);
};
