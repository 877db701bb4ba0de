/*
 * Answers a page call by matching the module, then the name, and resolving the responder at once
 * from the context, the live GTK window or a counter. True means the responder has been used;
 * false leaves it untouched, so Bridge::dispatch can still offer the call to a plugin of that
 * module.
 */
#include "platform/builtin_commands.h"

#include <gtk/gtk.h>

namespace quorvanta::platform {

bool BuiltIns::serve(AppWindow& window, const std::string& module, const std::string& name, Responder& responder) {
  auto* gtk_window = GTK_WINDOW(window.native());
  // GTK measures in logical pixels, so sizes are multiplied by this: a width of 800 at scale 2 is
  // answered as 1600.
  const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(gtk_window));
  if (module == "app") {
    if (name == "version") return responder.resolve(context_.version), true;
    if (name == "name") return responder.resolve(context_.product_name), true;
    if (name == "identifier") return responder.resolve(context_.identifier), true;
    return false;
  }
  if (module == "window") {
    if (name == "title") return responder.resolve(window.title()), true;
    if (name == "scale_factor") return responder.resolve(scale), true;
    if (name == "inner_size") {
      GtkAllocation a;
      gtk_widget_get_allocation(GTK_WIDGET(window.view()), &a);
      return responder.resolve(Json{{"width", a.width * scale}, {"height", a.height * scale}}), true;
    }
    if (name == "outer_size") {
      // Stays 0 by 0 while the window is unrealized and has no GdkWindow.
      GdkRectangle frame{};
      if (GdkWindow* w = gtk_widget_get_window(GTK_WIDGET(gtk_window))) gdk_window_get_frame_extents(w, &frame);
      return responder.resolve(Json{{"width", frame.width * scale}, {"height", frame.height * scale}}), true;
    }
    if (name == "is_maximized") return responder.resolve(bool(gtk_window_is_maximized(gtk_window))), true;
    if (name == "is_visible") return responder.resolve(bool(gtk_widget_get_visible(GTK_WIDGET(gtk_window)))), true;
    if (name == "is_focused") return responder.resolve(bool(gtk_window_is_active(gtk_window))), true;
    return false;
  }
  if (module == "event") {
    // Nothing is ever emitted to the page, so listening succeeds and hears nothing.
    if (name == "listen") return responder.resolve(++next_event_id_), true;
    if (name == "unlisten") return responder.resolve(nullptr), true;
    return false;
  }
  return false;
}

}  // namespace quorvanta::platform
