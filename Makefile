# The two set-up commands of the README. Both install what is missing, then build.
WERROR ?= OFF
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test run example report clean

all: build

deps:
	scripts/install-deps

configure: deps
	cmake --preset default -DODOVO_WERROR=$(WERROR)

build: configure
	cmake --build --preset default -j $(JOBS)

test: build
	ctest --preset default -j $(JOBS)

run: build
	scripts/run

example: build
	scripts/run-example

report: build
	scripts/report

clean:
	rm -rf build
