// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1_layout.h"

#include "author.h"
#include "engine/exercise_sheet.h"
#include "records/progress_file.h"

#include <QUrl>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;
using enum LayoutRow::Kind;
using enum LayoutRow::Flag;
using enum LayoutRow::Family;
using enum LayoutRow::Style;
using Settings = LayoutRow::Settings;

constexpr Qt::Alignment kTopCentre = Qt::AlignHCenter | Qt::AlignTop;
constexpr LayoutRow::Font kBold{SansSerif, 8.25, Bold};

// The members of the five arrays of the ten rows.
const Settings kRow{.font = {SansSerif, 9.75}};
const Settings kFirstOperand{.font = {SansSerif, 9.75}, .alignment = Qt::AlignRight | Qt::AlignTop};
const Settings kAnswer{.font = {SansSerif, 9.75}, .maxLength = kAnswerLength};

} // namespace

// In the order of making, which is the order of stacking: a control lies in
// front of those made before it in the same container.
std::vector<LayoutRow> mainWindowLayout()
{
    // clang-format off
    return {
        // name       kind       container  left,  top, width, height  at start, settings, tab index

        // The fill-in area goes first, under the frames: the corner of it
        // inside Frame3 is covered by that frame and cannot be clicked.
        {u"Label11",  ClickArea, {},        {7185, 2550,   60,   60}, {}, {}, 70},

        {u"Frame1",   Frame,     {},        {4020,  150, 3180,  915}, {}, {}, 50},
        // Its back colour, green, is never seen: the label is transparent.
        {u"Label12",  Label,     u"Frame1", { 345,  150, 2535,  450},
         u"Вместо того, чтобы играть ты ковыряешься с примерами уже"_s,
         {.flags = Transparent | WordWrap, .fore = Colour::SystemWindowText}, 52},
        // Filled in its own colour, it is opaque: its repaint every second
        // leaves the frame behind it alone.
        {u"Text11",   TextBox,   u"Frame1", {  45,  585, 2940,  240}, {},
         {.font = kBold, .alignment = Qt::AlignCenter, .flags = ReadOnly | Borderless | Opaque,
          .fore = Colour::Urgent, .back = Colour::SystemButtonFace}, 61},

        {u"Frame2",   Frame,     {},        {4020, 1095, 3180,  555}, {}, {}, 53},
        {u"Label13",  Label,     u"Frame2", { 180,  210, 1935,  255}, u"Решай быстрее, а то уже"_s,
         {}, 54},
        {u"Label14",  Label,     u"Frame2", {2190,  210,  855,  255}, {},
         {.font = kBold, .fore = Colour::Emphasis}, 55},

        // The verdict lies under the completion labels, which hide while it shows.
        {u"Frame3",   Frame,     {},        {4020, 1695, 3180,  885}, {}, {}, 56},
        {u"Label5",   Label,     u"Frame3", {  60,  180, 3075,  600}, {},
         {.font = kBold, .alignment = kTopCentre, .flags = WordWrap}, 57},
        {u"Label9",   Label,     u"Frame3", { 150,  150, 2685,  435},
         u"Все примеры были решены до конца последний раз"_s,
         {.alignment = kTopCentre, .flags = WordWrap}, 67},
        {u"Label10",  Label,     u"Frame3", { 480,  555, 2055,  210}, neverSolvedText(),
         {.font = kBold, .alignment = kTopCentre, .fore = Colour::Emphasis}, 68},

        // The links come after the texts they end, so a click on a link
        // always reaches it.
        {u"Frame4",   Frame,     {},        {4020, 2640, 3180, 1155}, {}, {}, 58},
        {u"Label17",  Label,     u"Frame4", { 315,  225, 2640,  420},
         u"Другие учебные программы Вы найдёте на"_s, {.flags = Transparent | WordWrap}, 59},
        {u"Label6",   Label,     u"Frame4", { 315,  660, 2280,  420},
         u"Отзывы и свои предложения присылайте на"_s, {.flags = Transparent | WordWrap}, 63},
        {u"Label19",  Link,      u"Frame4", {1215,  420, 1530,  255},
         QUrl::fromUserInput(authorSite).host(), {.toolTip = authorName}, 60},
        {u"Label18",  Link,      u"Frame4", {1530,  855, 1410,  255}, authorEmail, {}, 64},

        // Row r holds Label1(r), Label2(r) and Text1(r); the sign and "=" labels
        // count up from the bottom after row 0. The first operands are widened
        // 90 twips to the left of where they were laid out (210, 1080 wide): an
        // eleven-character dividend such as 123456,7891 needs a few pixels more.
        // The answer boxes keep their own irregular places: rows 1 and 9 stand
        // 15 twips to the left, and the tops do not follow the rows' step.
        {u"Label1_0", Label,     {},        { 120,  240, 1170,  255}, {},      kFirstOperand, 10},
        {u"Label3_0", Label,     {},        {1350,  240,  135,  255}, u"+"_s,  kRow,          30},
        {u"Label2_0", Label,     {},        {1500,  240,  735,  255}, {},      kRow,          20},
        {u"Label4_0", Label,     {},        {2280,  240,  135,  255}, u"="_s,  kRow,          40},
        {u"Text1_0",  Answer,    {},        {2445,  225, 1400,  290}, {},      kAnswer,       0},

        {u"Label1_1", Label,     {},        { 120,  600, 1170,  255}, {},      kFirstOperand, 11},
        {u"Label3_9", Label,     {},        {1350,  600,  135,  255}, u"+"_s,  kRow,          39},
        {u"Label2_1", Label,     {},        {1500,  600,  735,  255}, {},      kRow,          21},
        {u"Label4_9", Label,     {},        {2280,  600,  135,  255}, u"="_s,  kRow,          49},
        {u"Text1_1",  Answer,    {},        {2430,  585, 1400,  290}, {},      kAnswer,       1},

        {u"Label1_2", Label,     {},        { 120,  960, 1170,  255}, {},      kFirstOperand, 12},
        {u"Label3_8", Label,     {},        {1350,  960,  135,  255}, u"+"_s,  kRow,          38},
        {u"Label2_2", Label,     {},        {1500,  960,  735,  255}, {},      kRow,          22},
        {u"Label4_8", Label,     {},        {2280,  960,  135,  255}, u"="_s,  kRow,          48},
        {u"Text1_2",  Answer,    {},        {2445,  945, 1400,  290}, {},      kAnswer,       2},

        {u"Label1_3", Label,     {},        { 120, 1320, 1170,  255}, {},      kFirstOperand, 13},
        {u"Label3_7", Label,     {},        {1350, 1320,  135,  255}, u"+"_s,  kRow,          37},
        {u"Label2_3", Label,     {},        {1500, 1320,  735,  255}, {},      kRow,          23},
        {u"Label4_7", Label,     {},        {2280, 1320,  135,  255}, u"="_s,  kRow,          47},
        {u"Text1_3",  Answer,    {},        {2445, 1320, 1400,  290}, {},      kAnswer,       3},

        {u"Label1_4", Label,     {},        { 120, 1680, 1170,  255}, {},      kFirstOperand, 14},
        {u"Label3_6", Label,     {},        {1350, 1680,  135,  255}, u"+"_s,  kRow,          36},
        {u"Label2_4", Label,     {},        {1500, 1680,  735,  255}, {},      kRow,          24},
        {u"Label4_6", Label,     {},        {2280, 1680,  135,  255}, u"="_s,  kRow,          46},
        {u"Text1_4",  Answer,    {},        {2445, 1680, 1400,  290}, {},      kAnswer,       4},

        {u"Label1_5", Label,     {},        { 120, 2040, 1170,  255}, {},      kFirstOperand, 15},
        {u"Label3_5", Label,     {},        {1350, 2040,  135,  255}, u"+"_s,  kRow,          35},
        {u"Label2_5", Label,     {},        {1500, 2040,  735,  255}, {},      kRow,          25},
        {u"Label4_5", Label,     {},        {2280, 2040,  135,  255}, u"="_s,  kRow,          45},
        {u"Text1_5",  Answer,    {},        {2445, 2040, 1400,  290}, {},      kAnswer,       5},

        {u"Label1_6", Label,     {},        { 120, 2400, 1170,  255}, {},      kFirstOperand, 16},
        {u"Label3_4", Label,     {},        {1350, 2400,  135,  255}, u"+"_s,  kRow,          34},
        {u"Label2_6", Label,     {},        {1500, 2400,  735,  255}, {},      kRow,          26},
        {u"Label4_4", Label,     {},        {2280, 2400,  135,  255}, u"="_s,  kRow,          44},
        {u"Text1_6",  Answer,    {},        {2445, 2400, 1400,  290}, {},      kAnswer,       6},

        {u"Label1_7", Label,     {},        { 120, 2760, 1170,  255}, {},      kFirstOperand, 17},
        {u"Label3_3", Label,     {},        {1350, 2760,  135,  255}, u"+"_s,  kRow,          33},
        {u"Label2_7", Label,     {},        {1500, 2760,  735,  255}, {},      kRow,          27},
        {u"Label4_3", Label,     {},        {2280, 2760,  135,  255}, u"="_s,  kRow,          43},
        {u"Text1_7",  Answer,    {},        {2445, 2760, 1400,  290}, {},      kAnswer,       7},

        {u"Label1_8", Label,     {},        { 120, 3120, 1170,  255}, {},      kFirstOperand, 18},
        {u"Label3_2", Label,     {},        {1350, 3120,  135,  255}, u"+"_s,  kRow,          32},
        {u"Label2_8", Label,     {},        {1500, 3120,  735,  255}, {},      kRow,          28},
        {u"Label4_2", Label,     {},        {2280, 3120,  135,  255}, u"="_s,  kRow,          42},
        {u"Text1_8",  Answer,    {},        {2445, 3120, 1400,  290}, {},      kAnswer,       8},

        {u"Label1_9", Label,     {},        { 120, 3480, 1170,  255}, {},      kFirstOperand, 19},
        {u"Label3_1", Label,     {},        {1350, 3480,  135,  255}, u"+"_s,  kRow,          31},
        {u"Label2_9", Label,     {},        {1500, 3480,  735,  255}, {},      kRow,          29},
        {u"Label4_1", Label,     {},        {2280, 3480,  135,  255}, u"="_s,  kRow,          41},
        {u"Text1_9",  Answer,    {},        {2430, 3465, 1400,  290}, {},      kAnswer,       9},

        // Over the rows, shown only while the rows are hidden.
        {u"Label7",   Label,     {},        {1065,  975, 2025,  630}, u"Жди..."_s,
         {.font = {SansSerif, 24, Bold | Italic}, .alignment = kTopCentre,
          .flags = Transparent | Hidden, .fore = Colour::Waiting}, 65},
        {u"Label8",   Label,     {},        { 375, 1740, 3375, 1620},
         u"Я подбираю для тебя примеры."_s,
         {.font = {SansSerif, 12, Bold | Italic}, .alignment = kTopCentre,
          .flags = Transparent | WordWrap | Hidden, .fore = Colour::Waiting}, 66},

        // Not of the design: it names the practice sheet while that is on the
        // rows, in the strip above them, where it covers no control.
        {u"PracticeTitle", Label, {},       { 120,    0, 3725,  225}, u"Работа над ошибками"_s,
         {.font = kBold, .alignment = Qt::AlignCenter, .flags = Transparent | Hidden,
          .fore = Colour::Emphasis}, 71},

        {u"Command1", Button,    {},        { 150, 3990, 2835,  375},
         u"Сдать примеры на проверку"_s, {}, 51},
        {u"Command2", Button,    {},        {3165, 3990, 1305,  375}, u"Отчёт"_s, {}, 62},
        // Password recovery does not exist in this version; the button only says so.
        {u"Command3", Button,    {},        {4650, 3990, 2640,  375},
         u" Восстановить забытый пароль "_s,
         {.toolTip = u"Система восстановления забытого пароля в данной версии программы "
                     u"не работает"_s},
         69},
    };
    // clang-format on
}

} // namespace cifernok
