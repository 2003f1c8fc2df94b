// SPDX-License-Identifier: GPL-3.0-or-later

// Any file a teacher's folder brings to a child's computer reads without a
// fault; what reads as an assignment asks for what the drill can lay out,
// and is written back as bytes that read the same: a value can never add a
// line or a key of its own.

#include "expect.h"

#include "engine/aimed_examples.h"
#include "records/assignment_file.h"

#include <cstdint>

using namespace cifernok;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const AssignmentRead read = readAssignment(bytes, u"Маша");
    const auto* assignment = std::get_if<Assignment>(&read);
    if (assignment == nullptr)
        return 0;
    expect(!assignment->id.isEmpty() && !assignment->kinds.empty());
    expect(isAssignmentCount(assignment->count));
    for (const ErrorKind kind : assignment->kinds)
        expect(isAimable(kind));
    const QByteArray written = assignmentBytes(*assignment);
    const AssignmentRead again = readAssignment(written, u"Маша");
    const auto* reread = std::get_if<Assignment>(&again);
    expect(reread != nullptr);
    expect(reread->id == assignment->id && reread->kinds == assignment->kinds);
    expect(assignmentBytes(*reread) == written);
    // Seven lines: the group and six keys, whatever the values held.
    expect(written.count('\n') == 7);
    return 0;
}
