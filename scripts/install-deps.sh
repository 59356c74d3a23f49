#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running Wordloom need.
# Idempotent: packages already installed are skipped, and the package lists are only
# refreshed when something has to be installed.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  # build tools
  cmake ninja-build g++ pkg-config ccache
  # GUI framework (Core, Gui, Widgets, PrintSupport, DBus) and speech
  qt6-base-dev qt6-base-dev-tools qt6-speech-dev qt6-speech-flite-plugin
  # PDF pages as backdrop pictures
  qt6-pdf-dev
  # the program's icon is an SVG picture: Qt's SVG image and icon plug-ins draw it
  libqt6svg6
  # pictures exported as SVG vector drawing
  qt6-svg-dev
  # the speech module's CMake package needs these to be found
  qt6-declarative-dev libxkbcommon-dev
  # the keyboard state reads Caps Lock through the X11 keyboard extension
  libx11-dev
  # engine library threads and the framework's cooperative threads
  libboost-thread-dev libboost-context-dev
  # spelling, fonts
  libhunspell-dev hunspell-en-us libfontconfig-dev
  # fonts: the interface's, the metric twins of the families documents name, and faces for
  # the letters those lack (Chinese, Japanese and Korean; emoji and symbols). The test run
  # sees these alone (tests/support/fonts.conf.in).
  fonts-dejavu-core fonts-liberation fonts-urw-base35 fonts-droid-fallback fonts-symbola
  # a face for Devanagari, and emoji in colour
  fonts-lohit-deva fonts-noto-color-emoji
  # faces for Thai, Bengali, Tamil, Myanmar and Khmer, whose clusters the PDF tests read back
  fonts-tlwg-loma-ttf fonts-lohit-beng-bengali fonts-lohit-taml fonts-sil-padauk fonts-khmeros
  # PDF text beyond Mac OS Roman: embedded font subsets (hb-subset) and shaping
  libharfbuzz-dev
  # zipped crossword files (.jpz) read by the puzzle import
  libminizip-dev
  # dictionaries of the system spell checker for the puzzle languages
  hunspell-nl hunspell-fr hunspell-de-de hunspell-it hunspell-pt-pt hunspell-es hunspell-sv
  # data the resource generators read
  unicode-data
  # word lists: the phonetic dictionary and the word-ideas lists are made from them
  wamerican wbritish wcanadian wngerman wspanish wfrench witalian
  # the web export's SCORM package is a zip archive
  libzip-dev
  # tests: unit test framework and the outside clients that check our outputs
  libgtest-dev libgmock-dev qpdf poppler-utils
  # an SVG reader (rsvg-convert) judges the exported vector drawings
  librsvg2-bin
  # the desktop entry's check
  desktop-file-utils
  # the Debian package (make deb): dependencies computed from the binaries, and its judges
  dpkg-dev lintian appstream
  # the desktop's openers of web pages, mail links and folders (xdg-open, xdg-email)
  xdg-utils
  # the web player tests drive a headless browser, and serve pages to it from a web server of
  # python3's (python3 -m http.server)
  chromium python3
  # the outside readers of the tests come from the npm registry (tests/npm/package.json)
  nodejs
  # fuzzing (make fuzz): clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  # a display for running the program on a headless machine, and keys sent to it
  # (scripts/smoke-quit.sh)
  xvfb xauth xdotool
  # the window layer tests: real window managers on the virtual display, split into two monitors
  # by xrandr
  openbox metacity mutter x11-xserver-utils
  # the desktop's usual sans serif beside the design's, whose taller line must not scale windows
  fonts-noto-core
  # the accessibility test reads a window over the screen readers' bus (AT-SPI); the speech test
  # reads what the orca screen reader says
  at-spi2-core dbus python3-pyatspi orca
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

install_npm_packages() {
  # The outside readers the tests judge our files with (solvers' parsers, an accessibility checker,
  # an LMS runtime) come from the npm registry, pinned in tests/npm/package.json, into the build
  # folder; nothing is fetched at run time or by a test.
  local dest="${BUILD_DIR:-build}/npm"
  if cmp -s tests/npm/package.json "$dest/package.json" &&
     cmp -s tests/npm/package-lock.json "$dest/package-lock.json" && [ -d "$dest/node_modules" ]; then
    return 0
  fi
  if ! command -v npm >/dev/null 2>&1; then
    echo "install-deps: npm is missing; install Node.js and npm, then run make again." >&2
    exit 1
  fi
  mkdir -p "$dest"
  cp tests/npm/package.json tests/npm/package-lock.json "$dest/"
  echo "install-deps: installing the npm packages of the tests into $dest"
  if ! (cd "$dest" && npm ci --no-audit --no-fund --loglevel=error >/dev/null); then
    rm -f "$dest/package.json"
    echo "install-deps: 'npm install' failed in $dest; check the network and the registry." >&2
    exit 1
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages are installed."
  install_npm_packages
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "install-deps: these packages are missing and I am not root and have no sudo:" >&2
  echo "  ${missing[*]}" >&2
  echo "install-deps: install them as root, then run make again." >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! "${SUDO[@]}" apt-get update -qq; then
  echo "install-deps: 'apt-get update' failed; check the network and the package sources." >&2
  exit 1
fi
if ! "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "install-deps: could not install: ${missing[*]}" >&2
  exit 1
fi
echo "install-deps: done."
install_npm_packages
