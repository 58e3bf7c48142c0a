#pragma once
// Qt's "Windows" style, the classic desktop's look, with the parts of a scroll bar kept as
// pictures: the scroll bar redraws itself at every step of an animation, before each frame, and
// drawing its arrows, page areas and thumb anew each time cost as much as a third of the frame.
// Each part is drawn by the Windows style once per look (its size, state, palette and the
// checker's phase) into a pixmap in Qt's pixmap cache, as Qt's own styles keep their pieces, and
// then only copied; the pixels are the same.
#include <QProxyStyle>

class ClassicStyle : public QProxyStyle {
 public:
  ClassicStyle();
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};
