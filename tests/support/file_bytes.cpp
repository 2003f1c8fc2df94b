/*
 * Moves whole files between disk and memory for the tests; a failure goes to the running test as a
 * gtest failure instead of to the caller.
 */
#include "file_bytes.h"

#include <QFile>
#include <gtest/gtest.h>

namespace cifernok {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // EXPECT, since a failed ASSERT returns without a value.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly))
        << path.toStdString() << ": " << file.errorString().toStdString();
    return file.readAll();
}

void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly))
        << path.toStdString() << ": " << file.errorString().toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

} // namespace cifernok
