// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace wubi {

// A font of the stored layouts by its family name (宋体, 黑体, 隶书, MS Sans
// Serif) and point size, mapped to installed fonts with CJK fallbacks.
QFont vbFont(const QString &family, double points, bool bold = false);

} // namespace wubi
