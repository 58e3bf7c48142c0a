#include "ClassicStyle.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

bool IsScrollBarPart(QStyle::ControlElement element) {
  return element == QStyle::CE_ScrollBarAddLine || element == QStyle::CE_ScrollBarSubLine ||
         element == QStyle::CE_ScrollBarAddPage || element == QStyle::CE_ScrollBarSubPage ||
         element == QStyle::CE_ScrollBarSlider;
}

// Everything the part's look depends on. The page areas are a checker aligned to the widget, so
// the parity of the part's position is part of its look.
QString KeyOf(QStyle::ControlElement element, const QStyleOptionSlider& option) {
  const QRect& rect = option.rect;
  return QStringLiteral("lumaris-scrollbar-%1-%2x%3-%4-%5-%6-%7")
      .arg(element)
      .arg(rect.width())
      .arg(rect.height())
      .arg(static_cast<int>(option.state))
      .arg(option.palette.cacheKey())
      .arg((rect.x() + rect.y()) & 1)
      .arg(static_cast<int>(option.orientation));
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
