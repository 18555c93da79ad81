#pragma once

#include <QRectF>

class QPainter;
struct SettingsRecord;

// The season as a picture, beside the tee-time summary: players per month stacked by member
// class, and carts booked and players cancelled per month. The same picture goes to the screen,
// the preview, the printer and PDF files.
namespace StatisticsChart {
// Paints both charts, one above the other, into the area.
void paint(const SettingsRecord& settings, QPainter& painter, const QRectF& area);
} // namespace StatisticsChart
