// SPDX-License-Identifier: GPL-3.0-or-later

// Any progress file reads without a fault; only the line a writer of the
// record makes reads as one, so a record that reads is written back as the
// same bytes, and the writer never writes what the reader would take for
// something else.

#include "expect.h"

#include "records/password_field.h"
#include "records/progress_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

using namespace cifernok;

namespace {

// A clear field would be hashed on each write; one verifier stands in.
const PasswordField& standIn()
{
    static const std::optional<PasswordField> field = makePasswordField(u"x");
    expect(field.has_value());
    return *field;
}

std::optional<ProgressRecord> read(const DataDirectory& directory)
{
    ProgressRead result = readProgress(directory);
    if (auto* record = std::get_if<ProgressRecord>(&result))
        return std::move(*record);
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QTemporaryDir temp;
    const DataDirectory directory(temp.path());
    {
        QFile file(directory.progressPath());
        expect(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        expect(file.write(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)) ==
               static_cast<qsizetype>(size));
    }
    const std::optional<ProgressRecord> first = read(directory);
    if (!first)
        return 0;
    const PasswordField& field = first->passwordField.isClear() ? standIn() : first->passwordField;

    expect(static_cast<bool>(writeProgress(directory, first->lastCompletion, field)));
    if (!first->passwordField.isClear()) {
        QFile file(directory.progressPath());
        expect(file.open(QIODevice::ReadOnly));
        expect(file.readAll() ==
               QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    }
    const std::optional<ProgressRecord> second = read(directory);
    expect(second.has_value());
    expect(second->lastCompletion == first->lastCompletion);
    expect(second->passwordField.text() == field.text());
    return 0;
}
