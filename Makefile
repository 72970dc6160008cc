# Everything a fresh Debian machine needs: `make play` runs the game, `make test` runs the tests;
# a plain `make` lists the targets.
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
PREFIX ?= /usr/local
BUILD_DIR ?= build/release
TEST_DIR ?= build/sanitize
BENCH_DIR ?= build/bench
FUZZ_DIR ?= build/fuzz
SECONDS ?= 60
PLAY_ARGS ?=

DEBIAN_PACKAGES := cmake g++ make pkg-config ninja-build ccache python3 \
	nlohmann-json3-dev zlib1g-dev libssl-dev libcurl4-openssl-dev libcli11-dev libcpp-httplib-dev \
	libgtest-dev libgmock-dev libbenchmark-dev \
	libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libfontconfig-dev fonts-wqy-microhei \
	python3-pil fonts-arphic-ukai \
	xvfb xauth clang clang-format libclang-rt-14-dev

.PHONY: help deps build play test bench install clean format fuzz fuzz-build

help:
	@echo "Targets:"
	@echo "  make play      install what is missing, build the release game and run it (PLAY_ARGS=...)"
	@echo "  make test      build with sanitizers and run every test"
	@echo "  make build     build the release game in $(BUILD_DIR)"
	@echo "  make install   build, then install under PREFIX (now $(PREFIX); DESTDIR is honoured)"
	@echo "  make bench     build and run the benchmarks"
	@echo "  make fuzz      build the fuzz targets with clang and run each for SECONDS (now $(SECONDS))"
	@echo "  make deps      install the Debian packages the game needs"
	@echo "  make format    format the sources with clang-format"
	@echo "  make clean     remove the build folders"
	@echo "Variables: JOBS (parallel jobs, now $(JOBS)), PREFIX, PLAY_ARGS, BUILD_DIR, TEST_DIR"

deps:
	@missing=$$(for p in $(DEBIAN_PACKAGES); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		if [ "$$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi; \
		$$SUDO apt-get update -q && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -q $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DWUXIA_TESTS=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS) --target wuxia-merge

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix $(PREFIX)

play: build
	$(BUILD_DIR)/wuxia-merge $(PLAY_ARGS)

test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWUXIA_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DWUXIA_TESTS=OFF -DWUXIA_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $(BENCH_DIR)/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

fuzz-build: deps
	CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWUXIA_SANITIZE=ON \
		-DWUXIA_FUZZ=ON -DWUXIA_TESTS=OFF -DWUXIA_DESKTOP=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS)

# Each target runs on a working corpus of its own, seeded from the tree (tests/fuzz/README.md).
fuzz: fuzz-build
	@for f in $(FUZZ_DIR)/fuzz_*; do \
		name=$${f##*/fuzz_}; mkdir -p $(FUZZ_DIR)/corpus/$$name; \
		seeds=$$(awk -v n=$$name '$$1 == n { print $$2 }' tests/fuzz/seeds.txt); \
		crashes=$$( [ -d tests/fuzz/crashes/$$name ] && echo tests/fuzz/crashes/$$name ); \
		echo "== $$name for $(SECONDS) s"; \
		ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		"$$f" -max_total_time=$(SECONDS) -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/ \
			$(FUZZ_DIR)/corpus/$$name tests/fuzz/corpus/$$name $$crashes $$seeds || exit 1; \
	done

format:
	tools/check_format.sh --fix

clean:
	rm -rf build
