# Two commands do everything on a fresh Debian 12 machine: `make test` and `make run`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all setup configure build test gallery bench run clean fuzz-build fuzz

all: build

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# The compilers' heap sits on huge pages where the system allows it: a compiler touches a lot
# of fresh memory, and on a virtual machine each first touch of a small page is expensive.
BUILD_ENV ?= GLIBC_TUNABLES=glibc.malloc.hugetlb=1

build: configure
	@$(BUILD_ENV) cmake --build $(BUILD_DIR) --parallel $(JOBS)

# Set-up, build and tests, with the time each took (the README says what to expect).
test:
	@start=$$(date +%s); \
	$(MAKE) --no-print-directory build; status=$$?; built=$$(date +%s); \
	if [ $$status -eq 0 ]; then (cd $(BUILD_DIR) && ctest --output-on-failure --parallel $(JOBS)); status=$$?; fi; \
	tested=$$(date +%s); \
	echo "make test: set-up and build $$(( (built - start) / 60 )) min $$(( (built - start) % 60 )) s," \
	  "tests $$(( (tested - built) / 60 )) min $$(( (tested - built) % 60 )) s, with JOBS=$(JOBS)"; exit $$status

# The screenshot cases of every window test, then the contact sheet
# build/screenshots/index.html.
gallery: build
	@cmake --build $(BUILD_DIR) --target gallery

# Every program runs, even after one misses a goal; the target fails when any did.
bench: build
	@status=0; for b in $(BUILD_DIR)/bin/bench_*; do \
	  [ -x "$$b" ] || continue; "$$b" || status=1; done; exit $$status

# The example campaign is written into the staged tree at build time.
run: build
	@$(BUILD_DIR)/stage/bin/kelvorvaq "$(abspath $(BUILD_DIR))/stage/share/Examples/Example.kvl"

clean:
	@rm -rf $(BUILD_DIR)

# The campaign file reader under libFuzzer, in a clang build of its own. FUZZ_SECONDS sets
# the length of the run; the example campaign seeds the corpus.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz-build: setup
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DKELVOR_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) --parallel $(JOBS) --target fuzz_campaignfile example_campaign

fuzz: fuzz-build
	@mkdir -p $(FUZZ_DIR)/corpus && cp $(FUZZ_DIR)/stage/share/Examples/Example.kvl $(FUZZ_DIR)/corpus/
	@ASAN_OPTIONS=detect_leaks=0 $(FUZZ_DIR)/bin/fuzz_campaignfile $(FUZZ_DIR)/corpus \
	  -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=1024 -malloc_limit_mb=256 -timeout=10
