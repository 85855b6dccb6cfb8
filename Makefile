# The two commands of the README. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build deps fuzz

run: build
	./$(BUILD)/app/Tamvel01

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

deps:
	./scripts/install-deps

# The number rules under libFuzzer with ASan and UBSan, each for a bounded
# time, starting from the seed corpus in fuzz/corpus.
FUZZ_SECONDS ?= 30
FUZZ_TARGETS = parse_number format_fixed filter_numeric_key
fuzz: deps
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DTAMVEL_CORE_ONLY=ON -DTAMVEL_FUZZ=ON -DTAMVEL_TESTS=OFF -DTAMVEL_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS)
	for t in $(FUZZ_TARGETS); do \
		mkdir -p build-fuzz/corpus/$$t && \
		./build-fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -artifact_prefix=build-fuzz/ \
			build-fuzz/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done
