# Two commands set Wordloom up on a fresh Debian 12 machine: `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps build run test bench deb fuzz clean

all: build

deps:
	@BUILD_DIR=$(BUILD_DIR) bash scripts/install-deps.sh

# Configuring needs the packages installed, so it waits for deps even under make -j; deps is
# order-only, so that an existing build tree is not configured again on every make.
$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display found (DISPLAY and WAYLAND_DISPLAY are unset)."; \
	  echo "On a headless machine start it under a virtual display:  xvfb-run -a make run"; \
	  exit 1; \
	fi
	$(BUILD_DIR)/app/wordloom

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The Debian package of the program, Gridwell and the thumbnailer: $(BUILD_DIR)/deb/wordloom_*.deb
deb: build
	cd $(BUILD_DIR) && cpack -G DEB
	@ls $(BUILD_DIR)/deb/*.deb

bench: build
	@for b in $(BUILD_DIR)/bench/*/*_bench; do [ -x "$$b" ] && echo "== $$b" && "$$b"; done; true

# The fuzz targets, built with clang and libFuzzer in a build folder of their own, each run for
# FUZZ_SECONDS seconds (an input that runs FUZZ_TIMEOUT seconds is a hang); FUZZ_TARGETS names a few
# (e.g. FUZZ_TARGETS="document langset"). The tests labelled "sanitizer" run in that build first.
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
FUZZ_TIMEOUT ?= 10

$(FUZZ_BUILD_DIR)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DWL_FUZZ=ON

fuzz: deps $(FUZZ_BUILD_DIR)/build.ninja
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target fuzz_targets sanitizer_tests
	cd $(FUZZ_BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -L sanitizer
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_TIMEOUT=$(FUZZ_TIMEOUT) bash scripts/run-fuzz.sh $(FUZZ_BUILD_DIR) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_BUILD_DIR)
