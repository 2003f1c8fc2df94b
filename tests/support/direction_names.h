// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Names as a hand-edited settings file, another computer's info file or a
// folder someone made in the sharing folder may hold them, and as the program
// shows and writes them: every direction control gone, every other character
// kept. None has blanks around it, since some readers trim and some do not.
namespace cifernok::test {

struct DirectionName
{
    const char* name;
    const char16_t* given;
    const char16_t* shown;
};

inline constexpr DirectionName kDirectionNames[] = {
    {"Plain", u"Маша Иванова", u"Маша Иванова"},
    // Shown as "Маша (3б)" turned around, or another child's name.
    {"RightToLeftOverride", u"\u202Eавон 3б\u202C", u"авон 3б"},
    {"OverrideInTheMiddle", u"Маша\u202E)б3(", u"Маша)б3("},
    {"LeftToRightOverride", u"\u202DМаша", u"Маша"},
    {"Embeddings", u"\u202AМа\u202Bша\u202C", u"Маша"},
    {"Isolates", u"\u2066Ма\u2067ш\u2068а\u2069", u"Маша"},
    {"Marks", u"\u200EМа\u200Fша\u061C", u"Маша"},
    {"EveryOne", u"\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069\u200E\u200F\u061CОля",
     u"Оля"},
    // Joiners, spaces and signs beside them are no direction controls.
    {"NeighboursStay", u"a\u200Db\u200Bc\u202Fd\u206Ae\u061Bf\u2065g\u2029h",
     u"a\u200Db\u200Bc\u202Fd\u206Ae\u061Bf\u2065g\u2029h"},
    {"RightToLeftLettersStay", u"مريم", u"مريم"},
};

} // namespace cifernok::test
