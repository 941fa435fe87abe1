#include "qt/Look.h"

#include <QIcon>
#include <QPixmap>

#include "runtime/Cp1251.h"
#include "runtime/Resources.h"

namespace kv {

QString ToQt(std::string_view cp1251) {
  std::string utf8 = Cp1251ToUtf8(cp1251);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

bool FromQt(const QString& text, std::string& cp1251) {
  QByteArray utf8 = text.toUtf8();
  return Utf8ToCp1251(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), cp1251);
}

namespace {
// Windows XP (Luna) defaults of the system colours the program names.
QColor SystemPaletteColor(uint32_t index) {
  switch (index) {
    case 0: return QColor(212, 208, 200);   // scroll bar
    case 1: return QColor(0, 78, 152);      // desktop
    case 2: return QColor(0, 84, 227);      // active caption
    case 3: return QColor(122, 150, 223);   // inactive caption
    case 4: return QColor(255, 255, 255);   // menu
    case 5: return QColor(255, 255, 255);   // window
    case 6: return QColor(0, 0, 0);         // window frame
    case 7: return QColor(0, 0, 0);         // menu text
    case 8: return QColor(0, 0, 0);         // window text
    case 9: return QColor(255, 255, 255);   // caption text
    case 13: return QColor(49, 106, 197);   // highlight
    case 14: return QColor(255, 255, 255);  // highlight text
    case 15: return QColor(236, 233, 216);  // button face
    case 16: return QColor(172, 168, 153);  // button shadow
    case 17: return QColor(172, 168, 153);  // grey text
    case 18: return QColor(0, 0, 0);        // button text
    case 19: return QColor(216, 228, 248);  // inactive caption text
    case 20: return QColor(255, 255, 255);  // button highlight
    case 23: return QColor(0, 0, 0);        // info text
    case 24: return QColor(255, 255, 225);  // info background
    default: return QColor(236, 233, 216);
  }
}
}  // namespace

QColor ToColor(uint32_t value) {
  if ((value & 0xFF000000u) == 0xFF000000u) return SystemPaletteColor(value & 0xFFu);
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

QString FaceFor(std::string_view windowsFace) {
  if (windowsFace == "MS Sans Serif" || windowsFace == "Arial" || windowsFace == "Tahoma" ||
      windowsFace == "Microsoft Sans Serif")
    return QStringLiteral("Liberation Sans");
  if (windowsFace == "Palatino Linotype") return QStringLiteral("P052");
  if (windowsFace == "Times New Roman") return QStringLiteral("Liberation Serif");
  if (windowsFace == "Courier New") return QStringLiteral("Liberation Mono");
  return ToQt(windowsFace);
}

int PointsToPixels(int points) { return (points * 96 + 36) / 72; }

QFont ToFont(const Font& font) {
  QFont result(FaceFor(font.name));
  result.setPixelSize(PointsToPixels(font.points > 0 ? font.points : 8));
  result.setBold(font.bold);
  result.setItalic(font.italic);
  result.setUnderline(font.underline);
  result.setStyleHint(font.name == "Palatino Linotype" ? QFont::Serif : QFont::SansSerif);
  return result;
}

QIcon IconFromResource(std::string_view name) {
  const std::string_view bytes = FindResource(name);
  // Naming the format of a PNG spares Qt probing (and loading) every image
  // plugin at start.
  const char* format = bytes.starts_with("\x89PNG") ? "PNG" : nullptr;
  QPixmap picture;
  if (bytes.empty() || !picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                             static_cast<uint>(bytes.size()), format))
    return QIcon();
  QIcon icon(picture);
  // The same picture drawn at other sizes, where the program has them
  // ("ICON0_16" to "ICON0_128"), for task bars and window switchers.
  for (const char* size : {"_16", "_24", "_48", "_64", "_128"}) {
    const std::string_view more = FindResource(std::string(name) + size);
    QPixmap other;
    if (!more.empty() && other.loadFromData(reinterpret_cast<const uchar*>(more.data()),
                                            static_cast<uint>(more.size()), "PNG"))
      icon.addPixmap(other);
  }
  return icon;
}

}  // namespace kv
