# The database test binaries not yet run on PostgreSQL: every other binary
# marked DATABASE runs on MariaDB and, as name_pg (label postgresql), on
# PostgreSQL. A binary leaves this list once it passes there; the list is
# emptied binary by binary.
set(VORNAL_PG_PENDING
  ledger_assets_register_test
  ledger_assets_transfer_test
  ledger_core_store_test
  ledger_official_forms_test
  ledger_registers_script_statements_test
  save_soak_checker_test
  shell_program_test
)
