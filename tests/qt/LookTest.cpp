// How the views draw what the model leaves to the front end: the owner-drawn
// menu bar, the tool-tip times, colours and fonts.
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QToolTip>

#include <gtest/gtest.h>

#include "qt/FrontEnd.h"
#include "qt/LinkButtonView.h"
#include "qt/Look.h"
#include "qt/MenuBarView.h"
#include "qt/QtTestSupport.h"
#include "qt/ToolTips.h"

namespace kv {
namespace {

// Menu-bar items are drawn through MenuBarStyle into an off-screen image, and single pixels are
// checked: the frame corners, the colours just inside the top and bottom edges, and a pale caption
// shadow that only a highlighted item has. Other tests check that ToColor reads plain values as
// 0x00BBGGRR and values with a high byte as system colours, and that ToFont maps Windows face
// names to installed faces that draw Cyrillic. The last test times the link button's tip against
// ToolTipManager's delays. Each item is painted alone on a magenta 80 by 40 image, so any pixel
// the style leaves unpainted stays magenta and matches no expected colour.
QImage DrawMenuItem(QStyle::State state, const QString& text, int pixelSize) {
  MenuBarStyle style(QStringLiteral("Windows"));
  QStyleOptionMenuItem item;
  item.rect = QRect(0, 0, 80, 40);
  item.text = text;
  item.font.setPixelSize(pixelSize);
  item.font.setBold(true);
  item.state = QStyle::State_Enabled | state;
  QImage image(item.rect.size(), QImage::Format_RGB32);
  image.fill(Qt::magenta);
  QPainter painter(&image);
  style.drawControl(QStyle::CE_MenuBarItem, &item, &painter, nullptr);
  return image;
}

// The tolerance is applied to each channel separately, because gradients and antialiasing shift
// the colours slightly.
bool Near(QColor a, QColor b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Only an exact match counts, so blended edge pixels of a glyph do not satisfy the shadow check.
bool Contains(const QImage& image, QColor colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) return true;
  return false;
}

TEST(MenuBarLookTest, ItemsAreDrawnInTheirThreeStates) {
  // Worked through ToColor's byte order: 0xA6 in the low byte gives red 166, 0xCA gives green 202
  // and 0xF0 gives blue 240.
  const QColor frame(0x10, 0x34, 0x5A);      // 0x5A3410 as 0x00BBGGRR
  const QColor blue(166, 202, 240);          // 0xF0CAA6
  const QColor light = ToColor(0xFF000013);  // inactive caption text
  struct Case {
    const char* name;
    QStyle::State state;
    QColor top, bottom;
    bool framed;
  };
  const Case cases[] = {
      {"rest", QStyle::State_None, ToColor(ColorButtonFace), ToColor(ColorButtonFace), false},
      {"under the pointer", QStyle::State_Selected, light, blue, true},
      {"pressed", QStyle::State_Selected | QStyle::State_Sunken, blue, light, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = DrawMenuItem(c.state, QString(), 12);
    // Pixels (0, 0) and (79, 39) are opposite corners of the 80 by 40 rect, so the frame must run
    // round the whole item.
    EXPECT_EQ(image.pixelColor(0, 0) == frame, c.framed);
    EXPECT_EQ(image.pixelColor(79, 39) == frame, c.framed);
    // Rows 1 and 38 lie just inside the frame, so they show the gradient; hover and pressed swap
    // the top and bottom colours.
    EXPECT_TRUE(Near(image.pixelColor(40, 1), c.top, 8)) << image.pixelColor(40, 1).name().toStdString();
    EXPECT_TRUE(Near(image.pixelColor(40, 38), c.bottom, 8)) << image.pixelColor(40, 38).name().toStdString();
  }
}

TEST(MenuBarLookTest, AHighlightedCaptionHasAPaleShadowAndTheRestingOneNone) {
  const QColor shadow(246, 249, 253);  // 0xF0CAA6 lightened 90 % towards white
  // A 30 px caption makes the shadow pixels wide enough to be matched exactly.
  EXPECT_TRUE(Contains(DrawMenuItem(QStyle::State_Selected, QStringLiteral("ШШ"), 30), shadow));
  EXPECT_FALSE(Contains(DrawMenuItem(QStyle::State_None, QStringLiteral("ШШ"), 30), shadow));
  // Black ink shows that the resting caption is still drawn, without the shadow.
  EXPECT_TRUE(Contains(DrawMenuItem(QStyle::State_None, QStringLiteral("ШШ"), 30), Qt::black));
}

TEST(LookTest, ColoursAreBgrOrSystemColours) {
  EXPECT_EQ(ToColor(0xF0CAA6), QColor(166, 202, 240));
  EXPECT_EQ(ToColor(0x800000), QColor(0, 0, 128));  // navy
  EXPECT_EQ(ToColor(0xFF000005), QColor(Qt::white));
  EXPECT_EQ(ToColor(ColorButtonFace), ToColor(0xFF00000F));
}

TEST(LookTest, WindowsFacesMapToInstalledFacesThatRenderCyrillic) {
  for (const char* face : {"MS Sans Serif", "Arial", "Tahoma", "Palatino Linotype"}) {
    SCOPED_TRACE(face);
    Font font;
    font.name = face;
    font.points = 10;
    QFont mapped = ToFont(font);
    // 10 pt at 96 dots per inch is 10 × 96 / 72 ≈ 13.3 px, which is kept as 13.
    EXPECT_EQ(mapped.pixelSize(), 13) << "10 pt at 96 dots per inch";
    QFontInfo info(mapped);
    // QFontInfo gives the family actually matched, and startsWith also accepts a longer resolved
    // name.
    EXPECT_TRUE(info.family().startsWith(mapped.family())) << "installed";
    EXPECT_TRUE(QFontMetrics(mapped).inFont(QChar(0x0416))) << "has Ж";
  }
}

TEST(ToolTipTest, TheLinkButtonsTipComesAfterHalfASecondAndGoesAfterFive) {
  TestPlatform platform;
  QtFrontEnd frontEnd(platform);
  RunningProgram program(platform, frontEnd);
  auto* button = frontEnd.MainView().findChild<LinkButtonView*>();
  ASSERT_NE(button, nullptr);
  QEnterEvent enter(QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), button->mapToGlobal(QPointF(5, 5)));
  QElapsedTimer clock;
  clock.start();
  QApplication::sendEvent(button, &enter);
  ASSERT_TRUE(WaitFor([] { return QToolTip::isVisible(); }, 3000));
  // The clock starts before the enter event is sent, so this is the full delay the user sees.
  const qint64 shown = clock.elapsed();
  // The 20 ms margin allows for timer granularity.
  EXPECT_GE(shown, ToolTipManager::InitialDelay - 20);
  EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Нажав на кнопку вы попадете на наш сайт"));
  ASSERT_TRUE(WaitFor([] { return !QToolTip::isVisible(); }, 10000));
  // Qt's tip expires on a coarse timer, which may fire up to 5 % early.
  EXPECT_GE(clock.elapsed() - shown, ToolTipManager::DisplayTime * 95 / 100 - 50);
}

}  // namespace
}  // namespace kv
