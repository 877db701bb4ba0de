# Sourced by the window benchmarks (side-by-side.sh, typing.sh, ready-to-type.sh) with `root` set:
# builds what they need when it is missing. `bare NAME` builds ../shared/bench/NAME.c into
# desktop/build/NAME; `bare NAME-focused` builds the same page with its text field focused on load.
# shellcheck source=/dev/null
source "$root/tools/lib.sh"
release=$root/desktop/build/quorvanta
test_build=$root/desktop/build-e2e/quorvanta

# builds release|test...: the release program and/or the test build.
builds() {
  local missing=0 which
  for which in "$@"; do
    case $which in
      release) [ -x "$release" ] || missing=1 ;;
      test) [ -x "$test_build" ] || missing=1 ;;
    esac
  done
  [ "$missing" = 0 ] && return
  setup
  build_web
  for which in "$@"; do
    case $which in
      release) cmake_build build -DQV_BUILD_TESTS=OFF ;;
      test) cmake_build build-e2e "${e2e_options[@]}" ;;
    esac
  done
}

bare() {
  local name=$1 out=$root/desktop/build/$1 source=$root/../shared/bench/${1%-focused}.c
  [ -x "$out" ] && return
  mkdir -p "$root/desktop/build"
  if [ "$name" != "${name%-focused}" ]; then
    # The key goes to the field from the first paint on, as it would in a page that focuses it.
    sed 's/<input id=e /<input id=e autofocus /' "$source" >"$out.c"
    grep -q autofocus "$out.c"
    source=$out.c
  fi
  # shellcheck disable=SC2046
  cc "$source" -o "$out" $(pkg-config --cflags --libs gtk+-3.0 webkit2gtk-4.1)
}

# The release program with the bare field's page in place of its own: the host's start beside the
# bare web view's, without the page's. Builds desktop/build-bare-page/quorvanta when missing.
host_page=$root/desktop/build-bare-page/quorvanta
host_with_bare_page() {
  [ -x "$host_page" ] && return
  setup
  bare bare-input-focused
  local page=$root/desktop/build-bare-page-web
  mkdir -p "$page"
  # The focused field's page as bare() wrote it, taken out of its C string literals.
  /usr/bin/python3 - "$root/desktop/build/bare-input-focused.c" "$root/_app/src/index.html" "$page/index.html" <<'PY'
import re, sys
source, shell, out = open(sys.argv[1]).read(), open(sys.argv[2]).read(), sys.argv[3]
literals = re.search(r'page =\s*((?:"(?:[^"\\]|\\.)*"\s*)+);', source).group(1)
html = ''.join(re.findall(r'"((?:[^"\\]|\\.)*)"', literals))
# The embedder takes the page's build settings from the page shell; the bare page gets the same.
settings = re.search(r'<script type="application/json" id="quorvanta-build-settings">.*?</script>', shell, re.S)
open(out, 'w').write(html.replace('<html>', '<html><head>' + settings.group(0) + '</head>', 1))
PY
  cmake_build build-bare-page -DQV_BUILD_TESTS=OFF "-DQV_FRONTEND_DIR=$page"
}

dpkg-query -W python3-xlib >/dev/null 2>&1 || as_root apt-get install -y -qq python3-xlib >/dev/null
