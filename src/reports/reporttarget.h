#pragma once

// Where a report goes: the report list window on the screen, or the default printer.
enum class ReportTarget { Display, Print };
