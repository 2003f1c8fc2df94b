#include "about.h"

#include "author.h"
#include "author_picture.h"
#include "click_label.h"
#include "colours.h"
#include "controls.h"
#include "fonts.h"
#include "twips.h"

#include <QPixmap>
#include <QPointer>

namespace cifernok {
namespace {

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

} // namespace

About* About::open(LinkOpenerFactory links, MessageService& messages)
{
    static QPointer<About> window;
    // A closed window waits for its deletion; it is gone all the same.
    if (window && !window->isVisible())
        delete window;
    if (!window) {
        window = new About(std::move(links), messages);
        centreOnScreen(window);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

About::About(LinkOpenerFactory links, MessageService& messages)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_links(std::move(links), messages, this)
{
    setObjectName(QStringLiteral("about"));
    useDesignPalette(this);
    setWindowTitle(authorName);
    setAttribute(Qt::WA_DeleteOnClose);
    // A tool window, which keeps it out of the taskbar, would by Qt's default
    // not keep the program running after the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, true);
    setFixedSize(px(6210), px(2970));
    setFont(sansSerif(8.25));

    QLabel* text = makeLabel(this, QStringLiteral("Label2"), twipsRect(2145, 90, 3930, 2805),
                             onScreen(explanationText()), kTopLeft, true);
    text->setWordWrap(true);

    QLabel* picture = makeLabel(this, QStringLiteral("Picture2"), twipsRect(135, 345, 1860, 2270));
    picture->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    picture->setPixmap(QPixmap::fromImage(authorPicture()));
    picture->setToolTip(QStringLiteral("Здесь нет ничего интересного. Это просто моя фотография. "
                                       "И не надо ковыряться мышкой у меня в носу !!!"));
    picture->setFocusPolicy(Qt::StrongFocus);

    auto* email = makeLabel<ClickLabel>(this, QStringLiteral("Label3"),
                                        twipsRect(4770, 2040, 1095, 210), authorEmail);
    // An address wider than the link's laid-out box runs on over the rest of the
    // line, which the blanks leave empty.
    email->resize(
        qMin(qMax(email->width(), email->fontMetrics().horizontalAdvance(authorEmail) + 1),
             width() - email->x()),
        email->height());
    email->setToolTip(QStringLiteral(" Только без мата !!! "));
    connect(email, &ClickLabel::clicked, this, [this] { m_links.openMail(authorEmail); });

    auto* site = makeLabel<ClickLabel>(this, QStringLiteral("Label1"),
                                       twipsRect(4935, 2625, 1080, 255), siteWithoutWww());
    connect(site, &ClickLabel::clicked, this, [this] { m_links.openSite(authorSite); });

    styleAsLink(email);
    styleAsLink(site);
    picture->setFocus();
}

} // namespace cifernok
