// How the model's Windows-era look is drawn with Qt: text at the boundary,
// colours (0x00BBGGRR and system colours) and fonts mapped to installed faces.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

#include <string>
#include <string_view>

#include "widgets/ElControl.h"

namespace kv {

// Windows-1251 from the model to a Qt string.
QString ToQt(std::string_view cp1251);
// A Qt string to Windows-1251; false when a character has no Windows-1251
// form (the model keeps its text then).
bool FromQt(const QString& text, std::string& cp1251);

// 0x00BBGGRR to a colour; 0xFF0000nn to the system colour nn, taken from a
// fixed table of the Windows XP defaults so every machine draws the same.
QColor ToColor(uint32_t value);

// The installed face that stands in for a Windows face: metric-close sans
// for "MS Sans Serif", "Arial" and "Tahoma" (Liberation Sans), a
// Palatino-like serif for "Palatino Linotype" (P052); others unchanged.
QString FaceFor(std::string_view windowsFace);
// The font as Windows draws it at 96 dots per inch: the em height in
// pixels is points * 96 / 72, rounded, whatever the screen's resolution.
QFont ToFont(const Font& font);

// The picture of an image resource ("ICON0"); a null icon when the program
// has none of that name or Qt cannot read it.
QIcon IconFromResource(std::string_view name);

constexpr int MenuBarHeight = 20;

}  // namespace kv
