# make demo | test | build | bench | lint | format | sanitize | clean
# PYTHON=... chooses the interpreter; PRUEBAS=... narrows the tests.

PYTHON  ?= $(shell python3.14 -c '' 2>/dev/null && echo python3.14 || echo python3)
VERSION := $(shell $(PYTHON) -c 'import sys; print(sys.implementation.cache_tag)')
BIN     := .venv/bin
ENTORNO := .venv/.$(VERSION)
SANEAR  := OFF
OBRA     = build/$(VERSION)$(if $(filter ON,$(SANEAR)),-saneado)
PYTEST   = $(BIN)/python -m pytest -n auto $(PRUEBAS)
FUENTES  = $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.hpp')
NUCLEOS  = $(filter-out %_windows.cpp,$(wildcard */nucleo/*.cpp))

.PHONY: build configure demo test sanitize bench lint format clean

build: configure
	@$(BIN)/cmake --build $(OBRA)
	@$(BIN)/cmake --install $(OBRA) --component modulos --prefix "$(CURDIR)/anfitrion/modulos" >/dev/null
	@$(BIN)/cmake --install $(OBRA) --component pruebas --prefix "$(CURDIR)/build/sonda" >/dev/null

configure: $(ENTORNO)
	@$(BIN)/cmake -S . -B $(OBRA) -G Ninja --log-level=WARNING \
		-DCMAKE_MAKE_PROGRAM="$(CURDIR)/$(BIN)/ninja" -DPython_EXECUTABLE="$(CURDIR)/$(BIN)/python" \
		-Dpybind11_DIR="$$($(BIN)/python -c 'import pybind11; print(pybind11.get_cmake_dir())')" \
		-DCMAKE_COMPILE_WARNING_AS_ERROR=$(if $(CI),ON,OFF) -DVARDELO_PRUEBAS=ON -DVARDELO_SANEAR=$(SANEAR)

demo: build
	@$(BIN)/python anfitrion/demo.py

test: build
	$(PYTEST)

# The interpreter is not instrumented: the sanitizer's runtime must load first, and it would report
# the interpreter's own never-freed memory as leaks.
sanitize: SANEAR := ON
sanitize: build
	LD_PRELOAD="$$($(CXX) -print-file-name=libasan.so) $$($(CXX) -print-file-name=libstdc++.so)" \
		ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 PYTHONMALLOC=malloc $(PYTEST)

bench: build
	@PYTHONPATH=anfitrion:anfitrion/modulos:tests $(BIN)/python -m bench $(CASOS)

lint: $(ENTORNO)-lint configure
	$(BIN)/ruff check
	$(BIN)/ruff format --check
	@$(BIN)/clang-format --dry-run --Werror $(FUENTES)
	@echo $(NUCLEOS) | xargs -n 1 -P "$$(getconf _NPROCESSORS_ONLN)" $(BIN)/clang-tidy --quiet -p $(OBRA)

format: $(ENTORNO)-lint
	@$(BIN)/clang-format -i $(FUENTES)
	$(BIN)/ruff format
	$(BIN)/ruff check --fix

clean:
	rm -rf build anfitrion/modulos

$(ENTORNO): requirements.txt
	$(PYTHON) -m venv --clear .venv
	$(BIN)/python -m pip install --quiet -r requirements.txt
	@touch $@

$(ENTORNO)-lint: requirements-lint.txt $(ENTORNO)
	$(BIN)/python -m pip install --quiet -r requirements-lint.txt
	@touch $@
