// SPDX-License-Identifier: GPL-3.0-or-later

#include "records_log.h"

namespace cifernok {

Q_LOGGING_CATEGORY(recordsLog, "cifernok.records")

} // namespace cifernok
