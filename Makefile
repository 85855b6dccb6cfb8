# The two commands of the README. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run run-practice test build build-sanitized deps fuzz

run: build
	./$(BUILD)/app/Tamvel01

# The companion program, tamvel-practice.
run-practice: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target tamvel-practice
	./$(BUILD)/practice/tamvel-practice

# The whole suite twice: as shipped, then built with ASan and UBSan.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
test: build build-sanitized
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD)-asan && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

build-sanitized: deps
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
		-DTAMVEL_SANITIZE=ON -DTAMVEL_BENCH=OFF
	cmake --build $(BUILD)-asan -j $(JOBS)

deps:
	./scripts/install-deps

# The number rules under libFuzzer with ASan and UBSan, each for a bounded
# time, starting from the seed corpus in fuzz/corpus.
FUZZ_SECONDS ?= 30
FUZZ_TARGETS = parse_number format_fixed filter_numeric_key read_number
fuzz: deps
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DTAMVEL_CORE_ONLY=ON -DTAMVEL_FUZZ=ON -DTAMVEL_TESTS=OFF -DTAMVEL_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS)
	for t in $(FUZZ_TARGETS); do \
		mkdir -p build-fuzz/corpus/$$t && \
		./build-fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -artifact_prefix=build-fuzz/ \
			build-fuzz/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done
