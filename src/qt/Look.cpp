/*
 * Converts between the model's Windows-1251 text and Qt strings by way of UTF-8, maps the model's
 * colour values and fonts to Qt ones, and loads icons from the program's resources. ToFont picks
 * its face through FaceFor, and IconFromResource gathers any size variants of a resource into one
 * icon.
 */
#include "qt/Look.h"

#include <QIcon>
#include <QPixmap>

#include "runtime/Cp1251.h"
#include "runtime/Resources.h"

namespace kv {

QString ToQt(std::string_view cp1251) {
  std::string utf8 = Cp1251ToUtf8(cp1251);
  // The explicit length means the whole converted text is taken, not just what comes before a
  // first zero byte.
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

bool FromQt(const QString& text, std::string& cp1251) {
  QByteArray utf8 = text.toUtf8();
  // The QByteArray keeps the UTF-8 bytes alive while the view into them is handed to Utf8ToCp1251,
  // whose result is returned as is.
  return Utf8ToCp1251(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), cp1251);
}

QColor ToColor(uint32_t value) { return QColor(QRgb(RgbOf(value))); }

QString FaceFor(std::string_view windowsFace) {
  // "Microsoft Sans Serif", "Times New Roman" and "Courier New" are mapped here too; any face not
  // listed goes to Qt unchanged.
  if (windowsFace == "MS Sans Serif" || windowsFace == "Arial" || windowsFace == "Tahoma" ||
      windowsFace == "Microsoft Sans Serif")
    return QStringLiteral("Liberation Sans");
  if (windowsFace == "Palatino Linotype") return QStringLiteral("P052");
  if (windowsFace == "Times New Roman") return QStringLiteral("Liberation Serif");
  if (windowsFace == "Courier New") return QStringLiteral("Liberation Mono");
  return ToQt(windowsFace);
}


QFont ToFont(const Font& font) {
  QFont result(FaceFor(font.name));
  result.setPixelSize(font.Pixels());
  result.setBold(font.bold);
  result.setItalic(font.italic);
  result.setUnderline(font.underline);
  // Only "Palatino Linotype" asks Qt for a serif fallback; every other face hints sans serif.
  result.setStyleHint(font.name == "Palatino Linotype" ? QFont::Serif : QFont::SansSerif);
  return result;
}

QIcon IconFromResource(std::string_view name) {
  const std::string_view bytes = FindResource(name);
  // Naming the format of a PNG spares Qt probing (and loading) every image
  // plugin at start.
  const char* format = bytes.starts_with("\x89PNG") ? "PNG" : nullptr;
  QPixmap picture;
  // An empty resource or data Qt cannot read gives the null icon; a null format lets Qt work out
  // the type itself.
  if (bytes.empty() || !picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                             static_cast<uint>(bytes.size()), format))
    return QIcon();
  QIcon icon(picture);
  // The same picture drawn at other sizes, where the program has them
  // ("ICON0_16" to "ICON0_128"), for task bars and window switchers.
  for (const char* size : {"_16", "_24", "_48", "_64", "_128"}) {
    // Each variant is the name plus a size suffix; a missing or unreadable one is skipped, and the
    // variants are always read as PNG.
    const std::string_view more = FindResource(std::string(name) + size);
    QPixmap other;
    if (!more.empty() && other.loadFromData(reinterpret_cast<const uchar*>(more.data()),
                                            static_cast<uint>(more.size()), "PNG"))
      icon.addPixmap(other);
  }
  return icon;
}

}  // namespace kv
