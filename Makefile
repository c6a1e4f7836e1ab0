# The suite's commands: make deps | build | run | test | bench | fuzz | install | disks
SHELL := /bin/bash
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz
# Seconds each harness runs under make fuzz.
FUZZ_SECONDS ?= 60

# Every Debian package the suite needs to build, run and test.
PACKAGES := build-essential cmake pkg-config ccache \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libsdl2-dev libfreetype-dev libfontconfig-dev libx11-dev libxi-dev libxss-dev zlib1g-dev libgif-dev libpng-dev \
  fonts-dejavu-core xfonts-75dpi xfonts-base \
  xvfb xauth xdotool x11-utils xclip \
  imagemagick python3 python3-pil \
  xdg-utils shared-mime-info desktop-file-utils libglib2.0-bin \
  clang-14 libclang-rt-14-dev

.PHONY: deps build run test bench fuzz disks install clean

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

# The readers of outside files under libFuzzer (clang, ASan, UBSan), each for
# FUZZ_SECONDS, from its seeds and the demonstrations; the corpus grows in
# $(FUZZ_BUILD)/corpus, and a crash stops the run with its input saved there.
$(FUZZ_BUILD)/CMakeCache.txt:
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUMO_FUZZ=ON \
	  -DVELUMO_BENCH=OFF -DVELUMO_WERROR=ON

fuzz: deps $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_bitmap fuzz_sequence fuzz_clipboard \
	  fuzz_host_image fuzz_templates fuzz_commands demos
	@for h in bitmap:BMP:131072 sequence:ANS:4096 clipboard::65536 \
	  host_image:BMP:65536 templates::8192 commands::4096; do \
	  IFS=: read name ext maxlen <<< "$$h"; \
	  corpus=$(FUZZ_BUILD)/corpus/$$name; mkdir -p $$corpus; \
	  cp tests/fuzz/seeds/$$name/* $$corpus/; \
	  [ -z "$$ext" ] || cp $(FUZZ_BUILD)/demos/*.$$ext $$corpus/; \
	  echo "== fuzz_$$name for $(FUZZ_SECONDS) s"; \
	  (cd $(FUZZ_BUILD) && VELUMO_BACKEND=null LSAN_OPTIONS=suppressions=$(CURDIR)/tests/fuzz/lsan.supp \
	    ./tests/fuzz/fuzz_$$name corpus/$$name \
	    -max_total_time=$(FUZZ_SECONDS) -max_len=$$maxlen -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=256 \
	    -artifact_prefix=corpus/$$name- -print_final_stats=1) || exit 1; \
	done

# The two installation disks in $(BUILD)/disks (see the README).
disks: build
	cmake --build $(BUILD) -j $(JOBS) --target disks

# The programs, the sequence file type, desktop entries, thumbnailer and icons.
PREFIX ?= $(HOME)/.local
install: build
	@tools/install.sh $(BUILD) "$(PREFIX)"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
