// A form of the payroll workplace in a benchmark, opened as its menu opens it
// over the month program (bench/MonthBenchProgram.h).
#pragma once

class CView;

// Starts the month program with the payroll workplace and opens the form of
// document name `docName`; its view once it has shown, or null (said on stderr).
CView* OpenPayrollBenchForm(const char* docName, int year, int month);
