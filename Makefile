# Two commands do everything on a fresh Debian 12 machine: `make test` and `make run`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all setup configure build test gallery bench run clean fuzz-build fuzz fuzz-replay sanitize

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

# The readers of outside input under libFuzzer, in a clang build of its own (the inputs are
# named in fuzz/outsideinputs.h). `make fuzz FUZZ_INPUT=journal FUZZ_SECONDS=600` fuzzes one
# reader: its corpus grows in build-fuzz/corpus/<input>, from the seeds the program's own
# writers make (build-fuzz/seeds/<input>) and the regression corpus fuzz/regression/<input>;
# a crash input lands in build-fuzz/crashes/<input>/. FUZZ_FLAGS passes more options
# (-jobs=2 -workers=2).
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_INPUT ?= campaignfile
FUZZ_OPTIONS = -rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=30
# The scratch files of the served campaign and its journal are synced: in memory it is quick.
FUZZ_ENV = TMPDIR=$${TMPDIR:-/dev/shm} QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
fuzz-build: setup
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DKELVOR_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
	@$(BUILD_ENV) cmake --build $(FUZZ_DIR) --parallel $(JOBS) --target fuzz_targets fuzzseeds

fuzz: fuzz-build
	@rm -rf $(FUZZ_DIR)/seeds && $(FUZZ_ENV) $(FUZZ_DIR)/bin/fuzzseeds $(FUZZ_DIR)/seeds share
	@mkdir -p $(FUZZ_DIR)/corpus/$(FUZZ_INPUT) $(FUZZ_DIR)/crashes/$(FUZZ_INPUT)
	@regression=fuzz/regression/$(FUZZ_INPUT); [ -d $$regression ] || regression=; \
	$(FUZZ_ENV) $(FUZZ_DIR)/bin/fuzz_$(FUZZ_INPUT) $(FUZZ_DIR)/corpus/$(FUZZ_INPUT) \
	  $(FUZZ_DIR)/seeds/$(FUZZ_INPUT) $$regression -max_total_time=$(FUZZ_SECONDS) \
	  -artifact_prefix=$(FUZZ_DIR)/crashes/$(FUZZ_INPUT)/ $(FUZZ_OPTIONS) $(FUZZ_FLAGS)

# Reads every file of the regression corpus once through its fuzz target, under the
# sanitizers: a crash that comes back fails (seconds; .ci/run calls it).
fuzz-replay: fuzz-build
	@status=0; for folder in fuzz/regression/*/; do \
	  input=$$(basename $$folder); files=$$(find $$folder -type f | sort); \
	  if $(FUZZ_ENV) $(FUZZ_DIR)/bin/fuzz_$$input $(FUZZ_OPTIONS) $$files >$(FUZZ_DIR)/replay-$$input.log 2>&1; then \
	    echo "fuzz-replay: $$input, $$(echo $$files | wc -w) files read"; \
	  else cat $(FUZZ_DIR)/replay-$$input.log; echo "fuzz-replay: $$input FAILED"; status=1; fi; \
	done; exit $$status

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer (Debug) in
# a folder of its own; every test stops at the first memory error, leak or undefined
# behaviour. Leaks inside the system's libraries are listed in tests/sanitizers/leaks.supp.
SANITIZE_DIR ?= build-sanitize
# Two checks are off: the web engine of the system frees some of its own objects with
# another size than it made them with (new_delete_type_mismatch), and a test preloads its
# fault library into the server ahead of the sanitizers' runtime (verify_asan_link_order).
SANITIZE_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:new_delete_type_mismatch=0:verify_asan_link_order=0 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$(abspath tests/sanitizers/leaks.supp):print_suppressions=0
sanitize: setup
	@start=$$(date +%s); \
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVOR_SANITIZE=ON >/dev/null \
	  && $(BUILD_ENV) cmake --build $(SANITIZE_DIR) --parallel $(JOBS); status=$$?; built=$$(date +%s); \
	if [ $$status -eq 0 ]; then (cd $(SANITIZE_DIR) && $(SANITIZE_ENV) ctest --output-on-failure --parallel $(JOBS)); status=$$?; fi; \
	tested=$$(date +%s); \
	echo "make sanitize: build $$(( (built - start) / 60 )) min $$(( (built - start) % 60 )) s," \
	  "tests $$(( (tested - built) / 60 )) min $$(( (tested - built) % 60 )) s, with JOBS=$(JOBS)"; exit $$status
