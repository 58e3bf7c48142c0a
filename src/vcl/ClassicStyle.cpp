#include "ClassicStyle.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>
#include <cstdio>

namespace {

bool IsScrollBarPart(QStyle::ControlElement element) {
  return element == QStyle::CE_ScrollBarAddLine || element == QStyle::CE_ScrollBarSubLine ||
         element == QStyle::CE_ScrollBarAddPage || element == QStyle::CE_ScrollBarSubPage ||
         element == QStyle::CE_ScrollBarSlider;
}

// Everything the part's look depends on. The page areas are a checker aligned to the widget, so
// the parity of the part's position is part of its look. Written with one format call: the key is
// made for each of the five parts at every step of a fade, and seven string arguments in a row
// cost as much as a part's copy.
QString KeyOf(QStyle::ControlElement element, const QStyleOptionSlider& option) {
  const QRect& rect = option.rect;
  char key[128];
  std::snprintf(key, sizeof key, "lumaris-scrollbar-%d-%dx%d-%d-%lld-%d-%d",
                static_cast<int>(element), rect.width(), rect.height(),
                static_cast<int>(option.state), static_cast<long long>(option.palette.cacheKey()),
                (rect.x() + rect.y()) & 1, static_cast<int>(option.orientation));
  return QString::fromLatin1(key);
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
