#include "ClassicStyle.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>
#include <charconv>
#include <cstring>
#include <iterator>

namespace {

bool IsScrollBarPart(QStyle::ControlElement element) {
  return element == QStyle::CE_ScrollBarAddLine || element == QStyle::CE_ScrollBarSubLine ||
         element == QStyle::CE_ScrollBarAddPage || element == QStyle::CE_ScrollBarSubPage ||
         element == QStyle::CE_ScrollBarSlider;
}

// Everything the part's look depends on, as numbers after a prefix. The page areas are a checker
// aligned to the widget, so the parity of the part's position is part of its look. The key is
// made for each of the five parts at every step of a fade: written with std::to_chars, since a
// format call's parsing took a fifth of the scroll bar's redraw.
QString KeyOf(QStyle::ControlElement element, const QStyleOptionSlider& option) {
  static constexpr char Prefix[] = "lumaris-scrollbar";
  const QRect& rect = option.rect;
  const long long fields[] = {static_cast<int>(element),
                              rect.width(),
                              rect.height(),
                              static_cast<int>(option.state),
                              option.palette.cacheKey(),
                              (rect.x() + rect.y()) & 1,
                              static_cast<int>(option.orientation)};
  // The prefix, and for each field a dash and at most 20 characters.
  char key[sizeof Prefix + std::size(fields) * 21];
  std::memcpy(key, Prefix, sizeof Prefix - 1);
  char* at = key + sizeof Prefix - 1;
  for (const long long field : fields) {
    *at++ = '-';
    at = std::to_chars(at, key + sizeof key, field).ptr;
  }
  return QString::fromLatin1(key, at - key);
}

}  // namespace

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

void ClassicStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
  const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
  // Only a plain offset maps the picture one to one onto the device.
  if (!IsScrollBarPart(element) || slider == nullptr || option->rect.isEmpty() ||
      painter->deviceTransform().type() > QTransform::TxTranslate) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  const QRect rect = option->rect;
  const QString key = KeyOf(element, *slider);
  QPixmap part;
  if (!QPixmapCache::find(key, &part)) {
    part = QPixmap(rect.size());
    part.fill(option->palette.color(QPalette::Window));
    QPainter partPainter(&part);
    partPainter.translate(-rect.topLeft());
    QProxyStyle::drawControl(element, option, &partPainter, widget);
    partPainter.end();
    QPixmapCache::insert(key, part);
  }
  painter->drawPixmap(rect.topLeft(), part);
}
