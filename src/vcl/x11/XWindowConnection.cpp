/*
 * Opens a connection to the X server, checks that one window stores pixels the caller can supply,
 * and sends rectangles of them in bands of rows. A derived class calls Connect, then TakeWindow,
 * which records the pixel size and row padding that the row functions divide by, then
 * CreateContext, which needs the window. Put clips and splits a rectangle and leaves the sending
 * to the derived PutBand, which can use RowBytes and CopyRows for the layout. Refusals arrive
 * later than the requests that caused them, so they collect in FFailed, which nothing here resets:
 * after one failure Put and Finish return false.
 */
#include "XWindowConnection.h"

#include <cstdlib>
#include <cstring>

#include "SurfaceCopy.h"

namespace {

// The window's attributes give only the id of its visual; its channel masks stand in the setup
// data, listed by screen and depth, so all of them are searched. The result points into the setup,
// which belongs to the connection: it must not be freed, nor used after the connection closes.
const xcb_visualtype_t* FindVisual(const xcb_setup_t* setup, xcb_visualid_t id) {
  for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
    for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem;
         xcb_depth_next(&depth)) {
      for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
           xcb_visualtype_next(&visual)) {
        if (visual.data->visual_id == id) return visual.data;
      }
    }
  }
  return nullptr;
}

// Depth alone does not tell how many bits a pixel takes: a depth of 24 is commonly stored in 32
// bits. The server's format list gives that size and the row padding for each depth. Null when the
// depth is not listed.
const xcb_format_t* FindPixmapFormat(const xcb_setup_t* setup, std::uint8_t depth) {
  for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem;
       xcb_format_next(&format)) {
    if (format.data->depth == depth) return format.data;
  }
  return nullptr;
}

// Only in these two classes do the red, green and blue masks split a pixel value into channels; in
// the others a pixel is an index, and comparing masks would mean nothing.
bool TrueColour(const xcb_visualtype_t& visual) {
  return visual._class == XCB_VISUAL_CLASS_TRUE_COLOR ||
         visual._class == XCB_VISUAL_CLASS_DIRECT_COLOR;
}

bool VisualCarries(const xcb_visualtype_t& visual, const PixelFormat& format) {
  return TrueColour(visual) && visual.red_mask == format.RBitMask &&
         visual.green_mask == format.GBitMask && visual.blue_mask == format.BBitMask;
}

// A window of 10 bits a channel takes a 32-bit surface's pixels widened.
std::optional<TenBitLayout> WidenedFor(const xcb_visualtype_t& visual, const PixelFormat& format) {
  if (!TrueColour(visual) || !(format == PixelFormat::Rgb32())) return std::nullopt;
  return TenBitLayoutOf(visual.red_mask, visual.green_mask, visual.blue_mask);
}

}  // namespace

bool XWindowConnection::Connect(const char* displayName, std::string& why) {
  // xcb_connect returns an object even when it fails, and that object must be disconnected too, so
  // the pointer takes it before the error is looked at.
  FConnection.reset(xcb_connect(displayName, nullptr));
  if (xcb_connection_has_error(X())) {
    why = "the X display does not answer a connection";
    return false;
  }
  // The window's pixels are stored little-endian, as the server must read them.
  if (xcb_get_setup(X())->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
    why = "the X server takes images most significant byte first";
    return false;
  }
  return true;
}

bool XWindowConnection::TakeWindow(std::uint32_t window, const PixelFormat& format,
                                   std::string& why) {
  xcb_connection_t* c = X();
  // Both requests wait for their replies. With null for the error, xcb drops a refusal and returns
  // a null reply, so a wrong window id ends in the message below and leaves no error behind for
  // CheckErrors.
  const XReply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
  const XReply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
  if (!geometry || !attributes) {
    why = "the X server does not know the window";
    return false;
  }
  const xcb_setup_t* setup = xcb_get_setup(c);
  const xcb_visualtype_t* visual = FindVisual(setup, attributes->visual);
  const xcb_format_t* pixmapFormat = FindPixmapFormat(setup, geometry->depth);
  if (visual != nullptr) FWiden = WidenedFor(*visual, format);
  const int bitsPerPixel = 8 * format.BytesPerPixel();
  // Equal masks are not enough: the server must also store a pixel in as many bits as the surface,
  // 32 for a format of 4 bytes. The padding is given in bits and kept in bytes, so it must be a
  // multiple of 8, and not zero because RowBytes divides by it.
  if (visual == nullptr || pixmapFormat == nullptr || !(VisualCarries(*visual, format) || FWiden) ||
      pixmapFormat->bits_per_pixel != bitsPerPixel || pixmapFormat->scanline_pad % 8 != 0 ||
      pixmapFormat->scanline_pad == 0) {
    why = "the window's pixels are not the display format's pixels";
    return false;
  }
  FWindow = window;
  FDepth = geometry->depth;
  FBytesPerPixel = format.BytesPerPixel();
  FScanlinePad = pixmapFormat->scanline_pad / 8;
  return true;
}

bool XWindowConnection::CreateContext() {
  FContext = xcb_generate_id(X());
  // X turns graphics exposures on by default, and a copy between drawables with this context would
  // then send events that nobody here wants.
  const std::uint32_t noExposures = 0;
  xcb_create_gc(X(), FContext, FWindow, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  return xcb_connection_has_error(X()) == 0;
}

// The connection asks for no events, so whatever arrives is an error of a request made here: the
// window is gone, or the server refused a request.
bool XWindowConnection::CheckErrors(bool read) {
  xcb_connection_t* c = X();
  // xcb_poll_for_event reads the socket without blocking; the queued variant returns only what an
  // earlier read brought in. Response type 0 marks an error; anything else is freed and ignored.
  while (xcb_generic_event_t* event = read ? xcb_poll_for_event(c) : xcb_poll_for_queued_event(c)) {
    if (event->response_type == 0) FFailed = true;
    std::free(event);
  }
  if (xcb_connection_has_error(c)) FFailed = true;
  return !FFailed;
}

void XWindowConnection::SetClip(const std::vector<PresentRect>& visible) {
  // The clip stays in the server's context between puts, so an unchanged list costs no request.
  // The list must not be empty: FClip starts empty too, so the new context would stay unclipped.
  // Put returns before that can happen.
  if (visible == FClip) return;
  FClip = visible;
  std::vector<xcb_rectangle_t> rectangles;
  for (const PresentRect& r : visible) {
    rectangles.push_back({XCoordinate(r.X), XCoordinate(r.Y), XLength(r.Width), XLength(r.Height)});
  }
  xcb_set_clip_rectangles(X(), XCB_CLIP_ORDERING_UNSORTED, FContext, 0, 0,
                          static_cast<std::uint32_t>(rectangles.size()), rectangles.data());
}

bool XWindowConnection::Put(const SurfaceView& pixels, const PresentRect& rect, int offsetX,
                            int offsetY, const std::vector<PresentRect>& visible) {
  // A look at the socket is a system call; where the puts read the answers anyway, what they read
  // holds the errors.
  if (!CheckErrors(!ReadsEveryPut())) return false;
  if (rect.Width <= 0 || rect.Height <= 0 || visible.empty()) return true;
  // A band may carry pixels beside the rectangle; the clip keeps them off the window.
  const PresentRect dest{rect.X + offsetX, rect.Y + offsetY, rect.Width, rect.Height};
  std::vector<PresentRect> clip;
  // For a destination of {15, 120, 100, 50} and a visible part {0, 0, 60, 400}, left is 15, right
  // 60, top 120 and bottom 170, giving the clip {15, 120, 45, 50}. Parts that only touch the
  // destination have no area and drop out.
  for (const PresentRect& r : visible) {
    const int left = std::max(r.X, dest.X), top = std::max(r.Y, dest.Y);
    const int right = std::min(r.X + r.Width, dest.X + dest.Width);
    const int bottom = std::min(r.Y + r.Height, dest.Y + dest.Height);
    if (right > left && bottom > top) clip.push_back({left, top, right - left, bottom - top});
  }
  if (clip.empty()) return true;
  SetClip(clip);
  // At least one row, or the loop below would never advance.
  const int bandRows = std::max(1, BandRows(rect.Width));
  // X places rows at coordinates of 16 bits; none beyond can be seen.
  const int rows = std::min(
      rect.Height, std::numeric_limits<std::int16_t>::max() + 1 - std::max(0, rect.Y + offsetY));
  // At a window row of 32700, 32768 - 32700 leaves 68 rows; from row 32768 on the count is zero or
  // negative and no band is sent. The last band takes what remains: 100 rows in bands of 40 go as
  // 40, 40 and 20.
  for (int y = 0; y < rows; y += bandRows) {
    if (!PutBand(pixels, rect.X, rect.Y + y, rect.Width, std::min(bandRows, rows - y),
                 rect.X + offsetX, rect.Y + y + offsetY))
      return false;
  }
  xcb_flush(X());
  // The server answers these requests later: the next put or the finish reads what it refused.
  if (xcb_connection_has_error(X())) FFailed = true;
  return !FFailed;
}

bool XWindowConnection::Finish() {
  if (!CheckErrors()) return false;
  // The server handles a connection's requests in order, so the answer to this small question
  // shows that it has dealt with the puts before it. Their errors arrive ahead of the answer,
  // which is why they are checked once more afterwards.
  const XReply<xcb_get_input_focus_reply_t> reply(
      xcb_get_input_focus_reply(X(), xcb_get_input_focus(X()), nullptr));
  if (!reply) FFailed = true;
  return CheckErrors();
}

// Rounds up to the padding: 5 pixels of 3 bytes are 15 bytes, and with a padding of 4 they become
// 16.
std::size_t XWindowConnection::RowBytes(int width) const {
  const std::size_t bytes = static_cast<std::size_t>(width) * FBytesPerPixel;
  return (bytes + FScanlinePad - 1) / FScanlinePad * FScanlinePad;
}

// The pitch must be a whole number of pixels that pads to itself. With 3 bytes a pixel and a
// padding of 4, a pitch of 12 is 4 pixels and fits, while 16 is no whole number of pixels.
// Negative pitches and windows that need widening have to be copied.
bool XWindowConnection::RowsAsTheServerTakesThem(const SurfaceView& pixels) const {
  return !FWiden && pixels.Pitch > 0 && pixels.Pitch % FBytesPerPixel == 0 &&
         RowBytes(pixels.Pitch / FBytesPerPixel) == static_cast<std::size_t>(pixels.Pitch);
}

// The destination must hold rows * RowBytes(columns) bytes. The band begins at its own (0, 0),
// wherever the rectangle lies in the surface.
bool XWindowConnection::CopyRows(const SurfaceView& pixels, int x, int y, int columns, int rows,
                                 std::uint8_t* dest) const {
  const auto pitch = static_cast<int>(RowBytes(columns));
  if (FWiden) return WidenRect(pixels, x, y, columns, rows, *FWiden, dest, pitch);
  const SurfaceView band{dest, columns, rows, pitch, pixels.Format};
  return CopySurfaceRect(pixels, x, y, band, 0, 0, columns, rows);
}
