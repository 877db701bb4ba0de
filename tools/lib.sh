# Shared by the tools/ scripts: paths, the pinned Node, and installing what is missing.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export PATH="$root/tools/node24/node_modules/.bin:$PATH"
export TZ=America/Sao_Paulo
export NG_CLI_ANALYTICS=false
jobs=$(nproc 2>/dev/null || echo 2)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# npm ci only when the lock file changed since the last install.
npm_ci() {
  local dir=$1 stamp="$1/node_modules/.installed-lock"
  if [ ! -f "$stamp" ] || ! cmp -s "$dir/package-lock.json" "$stamp"; then
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$dir/package-lock.json" "$stamp"
  fi
}

setup() {
  local missing=() pkg
  while read -r pkg; do
    [ -z "$pkg" ] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$root/tools/debian-packages.txt")
  if ! command -v npm >/dev/null; then missing+=(npm); fi
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing Debian packages: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  fi
  # Node 24 is installed from the registry into tools/node24 with the system npm.
  if [ ! -x "$root/tools/node24/node_modules/.bin/node" ]; then
    (cd "$root/tools/node24" && PATH=/usr/local/bin:/usr/bin:/bin npm ci --no-audit --no-fund --loglevel=error)
  fi
  npm_ci "$root/_app"
  npm_ci "$root/tests"
}

build_web() {
  (cd "$root/_app" && npx ng build --progress=false)
}

# lint_all: every linter and format check; fails when any of them finds something.
lint_all() {
  local rc=0
  (cd "$root/_app" && npx ng lint) || rc=1
  (cd "$root/_app" && npx prettier --check --cache --log-level=warn . ../tests) || rc=1
  (cd "$root/desktop" && git ls-files -z '*.cpp' '*.cc' '*.h' '*.hpp' | xargs -0 clang-format --dry-run --Werror) || rc=1
  return "$rc"
}

# cmake_build DIR [cmake options...]: configure once, then build.
cmake_build() {
  local dir=$1
  shift
  cmake -S "$root/desktop" -B "$root/desktop/$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$root/desktop/$dir" -j "$jobs"
}

# The test build: API servers and the update endpoint on loopback, WebDriver allowed.
e2e_options=(
  -DQV_AUTOMATION=ON -DQV_BUILD_TESTS=OFF -DQV_APP_IDENTIFIER=com.quorvanta.desktop.test
  -DQV_API_BETA=http://127.0.0.1:39101 -DQV_API_PRODUCTION=http://127.0.0.1:39102 -DQV_API_LOCAL=http://localhost:3005
  -DQV_UPDATE_ENDPOINT=http://127.0.0.1:39103/downloads/latest.json -DQV_UPDATE_INSECURE_TRANSPORT=ON
  # Updates signed with the test key; a recorder starts in place of the installer.
  "-DQV_UPDATE_PUBKEY=$(base64 -w0 "$root/desktop/tests/data/update/test.pub")"
  "-DQV_UPDATE_TEST_LAUNCHER=$root/tests/e2e/window/update-launcher.sh"
  # Addresses for the user's browser are recorded instead.
  "-DQV_URI_TEST_LAUNCHER=$root/tests/e2e/window/uri-launcher.sh"
)
