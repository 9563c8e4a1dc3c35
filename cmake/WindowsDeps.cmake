# What the Windows build makes itself that Linux takes from Debian's packages: GoogleTest
# from Debian's source (/usr/src/googletest) and SQLite from the amalgamation that
# scripts/windows-sqlite.sh prepares. Included before the project's compile options, so
# that both keep their own character set and warnings.
set(GK_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source (package googletest)")
if(NOT EXISTS ${GK_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest's source not found: install googletest (scripts/packages.txt)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${GK_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/_googletest EXCLUDE_FROM_ALL)

set(GK_SQLITE_DIR ${CMAKE_BINARY_DIR}/_sqlite CACHE PATH "SQLite amalgamation (sqlite3.c, sqlite3.h)")
if(NOT EXISTS ${GK_SQLITE_DIR}/sqlite3.c)
    execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/windows-sqlite.sh ${GK_SQLITE_DIR}
                    RESULT_VARIABLE sqlite_result)
    if(NOT sqlite_result EQUAL 0)
        message(FATAL_ERROR "scripts/windows-sqlite.sh could not prepare SQLite")
    endif()
endif()
add_library(gk_sqlite3 STATIC ${GK_SQLITE_DIR}/sqlite3.c)
target_include_directories(gk_sqlite3 SYSTEM PUBLIC ${GK_SQLITE_DIR})
target_compile_definitions(gk_sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION)
add_library(SQLite::SQLite3 ALIAS gk_sqlite3)

# Tests and their discovery run under Wine in a prefix of the build's own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/windows-wine.sh
                                  ${CMAKE_BINARY_DIR}/_wine)
