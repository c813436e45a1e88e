SHELL := bash -o pipefail
BUILD := build
SOURCES = $(shell find host engine controls dialog filters resources tests tools -name '*.cpp' -o -name '*.h')

# Builds a tool without a word, unless something goes wrong: $(call quietly,FOLDER,TARGET)
quietly = ninja -C $1 --quiet $2 | sed '/no work to do/d'

.PHONY: all run test lint bench pictures format clean setup

all: $(BUILD)/build.ninja
	@ninja -C $(BUILD) modules

# make run [FILTER=Greyline] [IMAGE=photo.jpg]
run: $(BUILD)/build.ninja
	@$(call quietly,$(BUILD),run)
	@tools/run/run $(BUILD) "$$FILTER" "$$IMAGE"

test: $(BUILD)/build.ninja
	@clang-format --dry-run --Werror $(SOURCES)
	@ninja -C $(BUILD) tests
	@ctest --test-dir $(BUILD) --parallel $$(nproc) --output-on-failure --no-tests=error

lint: $(BUILD)/build.ninja
	@tools/lint $(BUILD)

bench: $(BUILD)/bench/build.ninja
	@$(call quietly,$(BUILD)/bench,bench)
	@tools/bench/run $(BUILD)/bench

pictures: $(BUILD)/build.ninja
	@$(call quietly,$(BUILD),illustrate)
	@mkdir -p docs
	@tools/wine/sandbox $(BUILD)/tools/illustrate.exe $(BUILD)/dist docs

format: setup
	@clang-format -i $(SOURCES)

clean:
	rm -rf $(BUILD)

setup:
	@tools/setup

$(BUILD)/build.ninja: | setup
	@cmake -S . -B $(BUILD) -G Ninja --toolchain cmake/mingw.cmake >/dev/null

$(BUILD)/bench/build.ninja:
	@tools/setup bench
	@cmake -S . -B $(BUILD)/bench -G Ninja --toolchain cmake/mingw.cmake -DVARDOLIX_CPU=x86_64 >/dev/null
