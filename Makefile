# The suite's commands: make deps | build | run | test | bench | disks
SHELL := /bin/bash
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan

# Every Debian package the suite needs to build, run and test.
PACKAGES := build-essential cmake pkg-config ccache \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libsdl2-dev libfreetype-dev libfontconfig-dev libx11-dev libxi-dev libxss-dev zlib1g-dev libgif-dev libpng-dev \
  fonts-dejavu-core xfonts-75dpi xfonts-base \
  xvfb xauth xdotool x11-utils xclip \
  imagemagick python3 python3-pil \
  xdg-utils shared-mime-info desktop-file-utils libglib2.0-bin

.PHONY: deps build run test bench disks install clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  SUDO=$$([ "$$(id -u)" = 0 ] || echo sudo); \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing; \
	fi

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUMO_WERROR=ON

$(ASAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELUMO_SANITIZE=ON -DVELUMO_BENCH=OFF -DVELUMO_WERROR=ON

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@tools/run.sh $(BUILD)

# Every test twice: as built for users, and under AddressSanitizer and UBSan.
test: build $(ASAN_BUILD)/CMakeCache.txt
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS)

bench: build
	@mkdir -p $(BUILD)/bench
	@for b in $(BUILD)/bench-bin/bench_*; do \
	  [ -x "$$b" ] || continue; \
	  n=$$(basename $$b); echo "== $$n"; \
	  $$b --benchmark_out=$(BUILD)/bench/$${n#bench_}.json --benchmark_out_format=json || exit 1; \
	done

# The two installation disks in $(BUILD)/disks (see the README).
disks: build
	cmake --build $(BUILD) -j $(JOBS) --target disks

# The programs, the sequence file type, desktop entries, thumbnailer and icons.
PREFIX ?= $(HOME)/.local
install: build
	@tools/install.sh $(BUILD) "$(PREFIX)"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
