/*
 * Lists the process's GTK toplevels and renders one of them into a Cairo image. list_toplevels
 * stores each window and its description at the same index, and capture_toplevel takes that index.
 * It measures the window again, because the window may have been resized or hidden since it was
 * listed. Both take the size from client_rect, in logical pixels, and multiply it by the window's
 * scale factor.
 */
#include "platform/capture.h"

#include <cairo.h>
#include <gtk/gtk.h>

#include <algorithm>

namespace quorvanta::platform {
namespace {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The part of the toplevel that the page is shown in, in the coordinates of its GdkWindow:
// the content child's allocation, which leaves out client-side title bars and shadows.
Rect client_rect(GtkWindow* window) {
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
  Rect whole{0, 0, gdk ? gdk_window_get_width(gdk) : 0, gdk ? gdk_window_get_height(gdk) : 0};
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
  if (!child || !gtk_widget_get_visible(child)) return whole;
  GtkAllocation a;
  gtk_widget_get_allocation(child, &a);
  // Clips the child to the window: x = -5 and width 100 in a window 80 wide give 0 to 80. With no
  // overlap the result is the zero Rect, which capture_toplevel refuses.
  const int x0 = std::max(a.x, 0), y0 = std::max(a.y, 0);
  const int x1 = std::min(a.x + a.width, whole.width), y1 = std::min(a.y + a.height, whole.height);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

bool is_auxiliary(GtkWindow* window) {
  // A popup counts whatever its hint; for other windows the hint decides, so dialogs and normal
  // windows come out as not auxiliary.
  if (gtk_window_get_window_type(window) == GTK_WINDOW_POPUP) return true;
  switch (gtk_window_get_type_hint(window)) {
    case GDK_WINDOW_TYPE_HINT_MENU:
    case GDK_WINDOW_TYPE_HINT_TOOLBAR:
    case GDK_WINDOW_TYPE_HINT_UTILITY:
    case GDK_WINDOW_TYPE_HINT_DROPDOWN_MENU:
    case GDK_WINDOW_TYPE_HINT_POPUP_MENU:
    case GDK_WINDOW_TYPE_HINT_TOOLTIP:
    case GDK_WINDOW_TYPE_HINT_NOTIFICATION:
    case GDK_WINDOW_TYPE_HINT_COMBO:
    case GDK_WINDOW_TYPE_HINT_DND:
      return true;
    default:
      return false;
  }
}

ToplevelInfo describe(GtkWindow* window) {
  GtkWidget* widget = GTK_WIDGET(window);
  GdkWindow* gdk = gtk_widget_get_window(widget);
  ToplevelInfo info;
  const char* title = gtk_window_get_title(window);
  info.title = title ? title : "";
  // GTK returns the class name when no widget name was set.
  const char* name = gtk_widget_get_name(widget);
  info.label = name ? name : "";
  info.type_name = G_OBJECT_TYPE_NAME(window);
  info.visible = gtk_widget_get_visible(widget) && gtk_widget_get_mapped(widget) && gdk && gdk_window_is_viewable(gdk);
  info.auxiliary = is_auxiliary(window);
  // An unrealized window keeps the size 0 by 0.
  if (gdk) {
    const Rect r = client_rect(window);
    const int scale = gdk_window_get_scale_factor(gdk);
    info.width = r.width * scale;
    info.height = r.height * scale;
  }
  return info;
}

}  // namespace

ToplevelList::~ToplevelList() {
  for (void* w : natives_) g_object_unref(w);
}

bool list_toplevels(ToplevelList& out, std::string& error) {
  if (!gdk_display_get_default()) {
    error = "no display is open";
    return false;
  }
  GList* all = gtk_window_list_toplevels();
  for (GList* l = all; l; l = l->next) {
    auto* window = GTK_WINDOW(l->data);
    // The list from GTK holds no references of its own, so each window gets one here, released by
    // ~ToplevelList.
    out.natives_.push_back(g_object_ref(window));
    out.entries_.push_back(describe(window));
  }
  g_list_free(all);
  return true;
}

void WindowPixels::Release::operator()(void* surface) const {
  cairo_surface_destroy(static_cast<cairo_surface_t*>(surface));
}

bool capture_toplevel(const ToplevelList& list, std::size_t index, WindowPixels& out, std::string& error) {
  // The index must come from this list: native() does no bounds check.
  auto* window = GTK_WINDOW(list.native(index));
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
  if (!gdk || !gdk_window_is_viewable(gdk)) {
    error = "the window is not shown";
    return false;
  }
  const Rect r = client_rect(window);
  const int scale = gdk_window_get_scale_factor(gdk);
  if (r.width <= 0 || r.height <= 0) {
    error = "the window has no visible area";
    return false;
  }

  // Owned from here on, so the early returns below free it. Cairo reports a failed creation
  // through the status, not a null pointer.
  std::unique_ptr<void, WindowPixels::Release> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.width * scale, r.height * scale));
  auto* image = static_cast<cairo_surface_t*>(surface.get());
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(cairo_surface_status(image));
    return false;
  }
  // Lets GTK draw in logical units while filling physical pixels.
  cairo_surface_set_device_scale(image, scale, scale);

  // The window renders itself rather than being read back from the screen: what lies over it
  // (another program's window, a tooltip) never ends up in the picture.
  cairo_t* cr = cairo_create(image);
  // Moves the client area's corner to the image's origin; title bars and shadows fall outside and
  // are cut off.
  cairo_translate(cr, -r.x, -r.y);
  gtk_widget_draw(GTK_WIDGET(window), cr);
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_flush(image);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(status);
    return false;
  }

  // This pointer reaches into the surface's own memory, so it is valid only while `out` keeps the
  // surface.
  out.data_ = cairo_image_surface_get_data(image);
  out.width_ = cairo_image_surface_get_width(image);
  out.height_ = cairo_image_surface_get_height(image);
  out.stride_ = static_cast<std::size_t>(cairo_image_surface_get_stride(image));
  out.surface_ = std::move(surface);
  return true;
}

}  // namespace quorvanta::platform
