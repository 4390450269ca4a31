# The save soak: its pieces as one object library that the program and the
# checker's test both link, the program, its test and its short run.
set(SAVE_SOAK_DIR ${CMAKE_CURRENT_LIST_DIR})

add_library(save_soak_core OBJECT
  ${SAVE_SOAK_DIR}/../LedgerBenchProgram.cpp
  ${SAVE_SOAK_DIR}/SoakAssetKinds.cpp
  ${SAVE_SOAK_DIR}/SoakAssetMoveKinds.cpp
  ${SAVE_SOAK_DIR}/SoakBudgetKinds.cpp
  ${SAVE_SOAK_DIR}/SoakChart.cpp
  ${SAVE_SOAK_DIR}/SoakChecker.cpp
  ${SAVE_SOAK_DIR}/SoakChequeKinds.cpp
  ${SAVE_SOAK_DIR}/SoakClient.cpp
  ${SAVE_SOAK_DIR}/SoakFormFill.cpp
  ${SAVE_SOAK_DIR}/SoakKinds.cpp
  ${SAVE_SOAK_DIR}/SoakMenuKind.cpp
  ${SAVE_SOAK_DIR}/SoakObligationKinds.cpp
  ${SAVE_SOAK_DIR}/SoakOwnRows.cpp
  ${SAVE_SOAK_DIR}/SoakParentFeeKinds.cpp
  ${SAVE_SOAK_DIR}/SoakSentPostings.cpp
  ${SAVE_SOAK_DIR}/SoakSettlementKinds.cpp
  ${SAVE_SOAK_DIR}/SoakStockKinds.cpp
  ${SAVE_SOAK_DIR}/SoakTransfer.cpp
  ${SAVE_SOAK_DIR}/SoakLog.cpp
  ${SAVE_SOAK_DIR}/SoakRandom.cpp
  ${SAVE_SOAK_DIR}/SoakReplay.cpp)
# The payroll's modules for its posting transfer, one of the kinds; the
# warehouse's for its receipt and requisition.
set(SAVE_SOAK_MODULES nledmark_core npaymar_core nperso_core nvenzol_core nstovan_core)
target_link_libraries(save_soak_core PUBLIC ${SAVE_SOAK_MODULES})
target_include_directories(save_soak_core PUBLIC ${SAVE_SOAK_DIR} ${SAVE_SOAK_DIR}/..)

add_executable(save_soak ${SAVE_SOAK_DIR}/save_soak.cpp ${SAVE_SOAK_DIR}/SoakConductor.cpp
  ${SAVE_SOAK_DIR}/SoakClientProcess.cpp RawOdbcInsert.cpp RawOdbcRead.cpp RawOdbcConnection.cpp)
suite_add_resources(save_soak ../ledger/core/res/nLedmark.rc ../ledger/core/res/resource.h
  ../warehouse/res/nStovan_r.rc ../warehouse/res/resource.h)
target_link_libraries(save_soak PRIVATE save_soak_core ${SAVE_SOAK_MODULES} PkgConfig::ODBC)
target_compile_definitions(save_soak PRIVATE VORNAL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  VORNAL_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
add_dependencies(save_soak config_archive)

add_suite_test(save_soak_checker_test DATABASE GUI
  SOURCES ${SAVE_SOAK_DIR}/tests/SoakCheckerTest.cpp ${SAVE_SOAK_DIR}/tests/SoakFormsCheckerTest.cpp
  ${SAVE_SOAK_DIR}/tests/SoakChartTest.cpp
  DEPENDS save_soak_core ${SAVE_SOAK_MODULES} ledmark_test_db ledger_core_program testing_main)
suite_add_resources(save_soak_checker_test ../ledger/core/res/nLedmark.rc ../ledger/core/res/resource.h)

add_suite_test(save_soak_sent_test
  SOURCES ${SAVE_SOAK_DIR}/tests/SoakSentPostingsTest.cpp ${SAVE_SOAK_DIR}/tests/SoakReplayTest.cpp
  DEPENDS save_soak_core ${SAVE_SOAK_MODULES} testing_main)

# The short run: 4 clients of 25 documents, the server killed twice, a fixed
# seed; a server of its own in the build folder.
add_test(NAME save_soak_short
  COMMAND save_soak --clients 4 --docs 25 --kill 2 --seed 32 --dir ${CMAKE_BINARY_DIR}/save-soak-localdb)
set_tests_properties(save_soak_short PROPERTIES TIMEOUT 300)
# The same run on PostgreSQL, its server made and killed as the MariaDB one.
if(VORNAL_TEST_POSTGRESQL)
  add_test(NAME save_soak_short_pg
    COMMAND save_soak --server postgresql --clients 4 --docs 25 --kill 2 --seed 32
    --dir ${CMAKE_BINARY_DIR}/save-soak-localdb-pg)
  set_tests_properties(save_soak_short_pg PROPERTIES TIMEOUT 600 LABELS postgresql)
endif()
