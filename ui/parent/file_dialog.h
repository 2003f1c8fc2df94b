// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIdentityProxyModel>
#include <QString>
#include <functional>

class QFileDialog;
class QWidget;

namespace cifernok {

// The toolkit's own file dialog as the parent's windows open it: over the
// window it came from, in Russian throughout, its columns wide enough for a
// date and a size. Where the desktop has a dialog of its own (a portal) that
// one runs, in the desktop's language.

struct FileRequest
{
    QString title;
    // The file name suggested, with its folder; or the folder to begin in.
    QString start;
    // For a file to save: its filter ("PDF (*.pdf)") and the suffix added
    // to a name without one. A request without a filter asks for a folder.
    QString filter{};
    QString suffix{};
};

// Opens the dialog, without an event loop of its own: the window stays live
// under it. chosen gets the path when the parent picks one, never otherwise.
QFileDialog* openFileDialog(QWidget* window, const FileRequest& request,
                            const std::function<void(const QString&)>& chosen);

// The file system model's size, kind and date in Russian, whatever the
// desktop's language: the toolkit words a folder, a size unit and a month
// from the locale alone. The numbers keep the desktop's regional settings.
class RussianFileColumns final : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    enum Column
    {
        Name,
        Size,
        Kind,
        Modified,
    };

    QVariant data(const QModelIndex& index, int role) const override;
};

// A size in bytes as the dialog shows it: "512 байт", "2.5 КБ" (the point
// as the regional settings have it).
QString fileSizeText(qint64 bytes);

} // namespace cifernok
