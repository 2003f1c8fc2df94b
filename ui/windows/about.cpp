// SPDX-License-Identifier: GPL-3.0-or-later

#include "about.h"

#include "author.h"
#include "author_picture.h"
#include "ui/frame/click_label.h"
#include "ui/frame/controls.h"
#include "ui/frame/layout.h"
#include "ui/frame/window_frame.h"

#include <QPixmap>
#include <QPointer>
#include <vector>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;
using enum LayoutRow::Kind;
using enum LayoutRow::Flag;

// The e-mail link lies over the run of blanks in the second paragraph, the
// site link after the last words.
QString explanationText()
{
    return QStringLiteral("Мне необходимо было, чтобы мой сын больше занимался математикой. В том "
                          "числе, больше решал примеров с дробями. Сидеть же с ним, выдумывать и "
                          "проверять примеры у меня не хватит ни времени, ни нервов. Используя "
                          "данную программу, мне остаётся только лишь просмотреть отчёт, выявить "
                          "наиболее повторяющиеся ошибки и поработать с сыном над ними. ") +
           QStringLiteral("\r\n") +
           QStringLiteral(
               "Если программа решит какой-нибудь пример неправильно, то вышлите мне на") +
           QString(26, u' ') +
           QStringLiteral(
               "этот пример. Дело в том, что программа ещё не прошла beta-тестирование.") +
           QStringLiteral("\r\n") + QStringLiteral("Другие мои программы найдёте на");
}

QString siteWithoutWww()
{
    QString host = QUrl::fromUserInput(authorSite).host();
    if (host.startsWith(QStringLiteral("www.")))
        host.remove(0, 4);
    return host;
}

// The links lie in front of the transparent explanation, so a click on a
// link reaches the link; the picture is the only control that takes the
// keyboard focus.
std::vector<LayoutRow> aboutWindowLayout()
{
    // clang-format off
    return {
        // name       kind       container  left,  top, width, height  at start, settings, tab index
        {u"Label2",   Label,     {},        {2145,   90, 3930, 2805}, onScreen(explanationText()),
         {.flags = Transparent | WordWrap}, 0},
        {u"Picture2", Picture,   {},        { 135,  345, 1860, 2270}, {},
         {.flags = Sunken,
          .toolTip = u"Здесь нет ничего интересного. Это просто моя фотография. "
                     u"И не надо ковыряться мышкой у меня в носу !!!"_s}, 1},
        {u"Label3",   Link,      {},        {4770, 2040, 1095,  210}, authorEmail,
         {.toolTip = u" Только без мата !!! "_s}, 2},
        {u"Label1",   Link,      {},        {4935, 2625, 1080,  255}, siteWithoutWww(), {}, 3},
    };
    // clang-format on
}

} // namespace

About* About::open(LinkOpenerFactory links, MessageService& messages)
{
    static QPointer<About> window;
    return reopen(window, [&] {
        auto* made = new About(std::move(links), messages);
        centreOnScreen(made);
        return made;
    });
}

About::About(LinkOpenerFactory links, MessageService& messages)
    : QWidget(nullptr, designWindowFlags(TitleButtons::Close, Qt::Tool))
    , m_links(std::move(links), messages, this)
{
    shapeWindow(*this, {QStringLiteral("about"), authorName, QSize(6210, 2970)});
    setAttribute(Qt::WA_DeleteOnClose);
    // A tool window, which keeps it out of the taskbar, would by Qt's default
    // not keep the program running after the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, true);

    buildControls(this, aboutWindowLayout());
    auto* picture = control<QLabel>(this, QStringLiteral("Picture2"));
    picture->setPixmap(QPixmap::fromImage(authorPicture()));

    auto* email = control<ClickLabel>(this, QStringLiteral("Label3"));
    // An address wider than the link's laid-out box runs on over the rest of the
    // line, which the blanks leave empty.
    email->resize(
        qMin(qMax(email->width(), email->fontMetrics().horizontalAdvance(authorEmail) + 1),
             width() - email->x()),
        email->height());
    connect(email, &ClickLabel::clicked, this, [this] { m_links.openMail(authorEmail); });
    connect(control<ClickLabel>(this, QStringLiteral("Label1")), &ClickLabel::clicked, this,
            [this] { m_links.openSite(authorSite); });
    picture->setFocus();
}

} // namespace cifernok
