// The GTK side of the window capture: this process's toplevels and the pixels of one of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quorvanta::platform {

// What the choice of a capture target needs to know about one toplevel.
struct ToplevelInfo {
  std::string title;       // empty when the window has none
  std::string label;       // the widget name; the window `main` carries "main"
  std::string type_name;   // the window's GObject type
  bool visible = false;    // shown and viewable on screen (not iconified or withdrawn)
  bool auxiliary = false;  // a popup, tooltip, menu or tool palette rather than an application window
  int width = 0;           // client area in physical pixels
  int height = 0;
};

// The toplevels of this process, in GTK's order. Holds a reference on each until destroyed.
class ToplevelList {
 public:
  ToplevelList() = default;
  ToplevelList(const ToplevelList&) = delete;
  ToplevelList& operator=(const ToplevelList&) = delete;
  ~ToplevelList();

  const std::vector<ToplevelInfo>& entries() const { return entries_; }
  void* native(std::size_t index) const { return natives_[index]; }  // the GtkWindow

 private:
  friend bool list_toplevels(ToplevelList& out, std::string& error);
  std::vector<ToplevelInfo> entries_;
  std::vector<void*> natives_;
};

// The pixels of a captured window as the window system drew them: rows top-down, each pixel one
// native-endian 32-bit word with premultiplied alpha in the high byte. Writable, so that the
// caller may convert them in place.
class WindowPixels {
 public:
  WindowPixels() = default;
  WindowPixels(WindowPixels&&) noexcept = default;
  WindowPixels& operator=(WindowPixels&&) noexcept = default;

  std::uint8_t* data() const { return data_; }
  int width() const { return width_; }
  int height() const { return height_; }
  std::size_t stride() const { return stride_; }

 private:
  friend bool capture_toplevel(const ToplevelList& list, std::size_t index, WindowPixels& out, std::string& error);
  struct Release {
    void operator()(void* surface) const;
  };
  std::unique_ptr<void, Release> surface_;
  std::uint8_t* data_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::size_t stride_ = 0;
};

// Fills `out` with this process's toplevels. False, with `error` set, when there is no display.
bool list_toplevels(ToplevelList& out, std::string& error);

// Reads the client area of the toplevel `index` of `list`, in physical pixels. False, with `error`
// set, when the window cannot be read.
bool capture_toplevel(const ToplevelList& list, std::size_t index, WindowPixels& out, std::string& error);

}  // namespace quorvanta::platform
