#include "file_bytes.h"

#include <QFile>
#include <gtest/gtest.h>

namespace cifernok {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly))
        << path.toStdString() << ": " << file.errorString().toStdString();
    return file.readAll();
}

} // namespace cifernok
