# Two commands do everything on a fresh Debian 12 machine: `make test` and `make run`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all setup configure build test bench run clean

all: build

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) --parallel $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure --parallel $(JOBS)

# Every program runs, even after one misses a goal; the target fails when any did.
bench: build
	@status=0; for b in $(BUILD_DIR)/bin/bench_*; do \
	  [ -x "$$b" ] || continue; "$$b" || status=1; done; exit $$status

# The example campaign is written into the staged tree at build time.
run: build
	@$(BUILD_DIR)/stage/bin/kelvorvaq "$(abspath $(BUILD_DIR))/stage/share/Examples/Example.kvl"

clean:
	@rm -rf $(BUILD_DIR)
