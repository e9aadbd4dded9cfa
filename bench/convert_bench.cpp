// Converter benchmark: a parse tree of about 50 MB of XML, made of many packages (header and
// body each), is generated in memory and walked by the converter's walk (OraToPGWalk, which
// TOracleToPostGre::XmlToPostgres runs over its parse tree), twice:
//
//   globals pass   the walk in the first pass of a package, recording the routines it meets, as
//                  a package conversion and the catalogue run do it: package variables go to the
//                  globals table, every routine to the function catalogue;
//   convert pass   the walk that writes FOraOutput and FPGOutput, with the globals and the
//                  catalogue of the first pass in place, so that assignments to package
//                  variables and SELECT ... INTO them take the package-variable paths. Like a
//                  package's second pass it walks the tree the first pass loaded, without
//                  parsing it again.
//
//   kep_convert_bench                 timings, throughput, then peak memory measured in a
//                                     process of its own
//   kep_convert_bench --peak-memory   the memory run: generates the tree and prints the growth
//                                     of VmHWM over both passes
//
// Source lines. The generator counts the lines of PL/SQL the tree stands for, as a programmer
// would write them: one per CREATE PACKAGE [BODY] line and one per its END; one per variable,
// constant or parameter-less declaration; one per routine header (parameters included) and one
// per its BEGIN and END; one per simple statement (assignment, RETURN, EXIT WHEN, NULL); for an
// IF one per IF, ELSIF, ELSE and END IF; for a loop one per LOOP / WHILE ... LOOP and END LOOP;
// a SELECT ... INTO counts three (SELECT ... INTO, FROM, WHERE).
//
// The figures compared with the goal: at least 50 MB of XML per second through the convert
// pass, and a peak memory growth of the walk below 3 times the XML size (UTF-8 bytes).

#include "BenchSupport.h"
#include "KeldMemTable.h"
#include "OraToPGParseTree.h"
#include "OraToPGWalk.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
constexpr qsizetype kTargetBytes = 50 * 1000 * 1000;
constexpr int kVariablesPerPackage = 6;
constexpr int kFunctionsPerPackage = 4;
constexpr int kProceduresPerPackage = 3;

// Builders of the parse tree's elements, in the shapes the parsing service answers with.
class TTreeWriter {
public:
    std::string out;
    long long lines = 0;

    void constant(const char* tag, const std::string& value) {
        out += std::string("<") + tag +
               " expr_type=\"simple_constant_t\"><constant_expr><literal>"
               "<value>" +
               value + "</value></literal></constant_expr></" + tag + ">";
    }
    void name(const char* tag, const std::string& text) {
        out += std::string("<") + tag +
               " expr_type=\"simple_object_name_t\"><column_referenced_expr><objectName "
               "object_type=\"column\"><full_name>" +
               text + "</full_name></objectName></column_referenced_expr></" + tag + ">";
    }
    // left + right, with a name on the left and a number on the right.
    void plus(const char* tag, const std::string& left, const std::string& right) {
        out += std::string("<") + tag +
               " expr_type=\"arithmetic_plus_t\"><binary_expr operator=\"+\">";
        name("first_expr", left);
        constant("second_expr", right);
        out += std::string("</binary_expr></") + tag + ">";
    }
    void comparison(const char* tag, const char* op, const std::string& left,
                    const std::string& right) {
        out += std::string("<") + tag +
               " expr_type=\"simple_comparison_t\"><comparison_expr type=\"" + op + "\">";
        name("first_expr", left);
        constant("second_expr", right);
        out += std::string("</comparison_expr></") + tag + ">";
    }
    void variable(const std::string& var, const char* type, const std::string& initial) {
        out += "<statement type=\"sstplsql_vardecl\"><variable_declaration_statement>"
               "<variable_name><full_name>" +
               var + "</full_name></variable_name><datatype><value>" + type + "</value></datatype>";
        if (!initial.empty())
            constant("default_value", initial);
        out += "</variable_declaration_statement></statement>";
        ++lines;
    }
    void assignment(const std::string& target, const std::string& source, const std::string& n) {
        out += "<statement type=\"sst_assignstmt\"><assignment_statement>";
        name("left", target);
        plus("right", source, n);
        out += "</assignment_statement></statement>";
        ++lines;
    }
    void returnValue(const std::string& var) {
        out += "<statement type=\"sst_returnstmt\"><return_statement>";
        name("expression", var);
        out += "</return_statement></statement>";
        ++lines;
    }
    void nullStatement() {
        out += "<statement type=\"sstplsql_procbasicstmt\"><plsql_basic_statement>";
        constant("expression", "NULL");
        out += "</plsql_basic_statement></statement>";
        ++lines;
    }
    void exitWhen(const std::string& var, const std::string& limit) {
        out += "<statement type=\"sst_exitstmt\"><exit_statement>";
        comparison("condition", "&gt;", var, limit);
        out += "</exit_statement></statement>";
        ++lines;
    }
    // SELECT COUNT-like column INTO target FROM table WHERE column = value.
    void selectInto(const std::string& column, const std::string& target, const std::string& table,
                    const std::string& value) {
        out += "<statement type=\"sstselect\"><select_statement><query_expression "
               "is_parenthesis=\"FALSE\"><query_specification><select_list><result_column>";
        name("expression", column);
        out += "</result_column></select_list><into_list>";
        name("expression", target);
        out += "</into_list><from_clause><table_reference type=\"objectname\">"
               "<named_table_reference><table_name><full_name>" +
               table +
               "</full_name></table_name></named_table_reference></table_reference>"
               "</from_clause><where_clause>";
        comparison("condition", "=", "ID", value);
        out += "</where_clause></query_specification></query_expression></select_statement>"
               "</statement>";
        lines += 3;
    }
    // IF var > 1 THEN a ELSIF var = 2 THEN b ELSE c END IF, the branches assigning `target`.
    void ifStatement(const std::string& var, const std::string& target) {
        out += "<statement type=\"sst_ifstmt\"><if_statement>";
        comparison("condition", "&gt;", var, "1");
        out += "<then_statement_list>";
        assignment(target, var, "1");
        out += "</then_statement_list><elsif_clause_list><elsif_clause>";
        comparison("condition", "=", var, "2");
        out += "<statement_list>";
        assignment(target, var, "2");
        out += "</statement_list></elsif_clause></elsif_clause_list><else_statement_list>";
        nullStatement();
        out += "</else_statement_list></if_statement></statement>";
        lines += 4; // IF, ELSIF, ELSE, END IF
    }
    void loop(const std::string& var) {
        out += "<statement type=\"sst_loopstmt\"><loop_statement><loop>";
        assignment(var, var, "1");
        exitWhen(var, "10");
        out += "</loop></loop_statement></statement>";
        lines += 2; // LOOP, END LOOP
    }
    void whileLoop(const std::string& var) {
        out += "<statement type=\"sst_loopstmt\"><while_statement>";
        comparison("condition", "&lt;", var, "100");
        out += "<loop>";
        assignment(var, var, "3");
        out += "</loop></while_statement></statement>";
        lines += 2; // WHILE ... LOOP, END LOOP
    }
    void parameter(const std::string& param, const char* mode, const char* type) {
        out += "<parameter_declaration><name><full_name>" + param + "</full_name></name><mode>" +
               mode + "</mode><datatype><value>" + type +
               "</value></datatype></parameter_declaration>";
    }

    // FUNCTION F_<p>_<k>(n IN NUMBER) RETURN NUMBER: a local, an assignment from a package
    // variable, IF/ELSIF/ELSE, a loop, a SELECT ... INTO the local, RETURN.
    void function(const std::string& pkg, int k) {
        const std::string fn = "F_" + pkg + "_" + std::to_string(k);
        const std::string global = "g" + pkg + "_" + std::to_string(k % kVariablesPerPackage);
        out += "<statement type=\"sstplsql_createfunction\"><function_specification_statement>"
               "<function_name><full_name>" +
               fn +
               "</full_name></function_name><return_datatype><value>NUMBER</value>"
               "</return_datatype><parameter_declaration_list>";
        parameter("n", "IN", "NUMBER");
        out += "</parameter_declaration_list><declaration_section>";
        ++lines; // header
        variable("vCount", "NUMBER", "0");
        variable("vTotal", "NUMBER", "");
        out += "</declaration_section><body_statement_list>";
        ++lines; // BEGIN
        assignment("vTotal", global, std::to_string(k));
        ifStatement("n", "vCount");
        loop("vCount");
        selectInto("QTY", "vCount", "T_" + pkg, std::to_string(k));
        assignment("vTotal", "vCount", "7");
        returnValue("vTotal");
        out += "</body_statement_list></function_specification_statement></statement>";
        ++lines; // END
    }
    // PROCEDURE P_<p>_<k>(a IN NUMBER, b OUT VARCHAR2): assignments to package variables, a
    // SELECT ... INTO a package variable, a WHILE loop.
    void procedure(const std::string& pkg, int k) {
        const std::string proc = "P_" + pkg + "_" + std::to_string(k);
        const std::string global = "g" + pkg + "_" + std::to_string(k % kVariablesPerPackage);
        const std::string other = "g" + pkg + "_" + std::to_string((k + 1) % kVariablesPerPackage);
        out += "<statement type=\"sstplsql_createprocedure\"><procedure_specification_statement>"
               "<procedure_name><full_name>" +
               proc + "</full_name></procedure_name><parameter_declaration_list>";
        parameter("a", "IN", "NUMBER");
        parameter("b", "OUT", "VARCHAR2");
        out += "</parameter_declaration_list><declaration_section>";
        ++lines; // header
        variable("i", "PLS_INTEGER", "0");
        out += "</declaration_section><body_statement_list>";
        ++lines; // BEGIN
        assignment(global, "a", std::to_string(k));
        selectInto("AMOUNT", other, "T_" + pkg, std::to_string(k));
        whileLoop("i");
        ifStatement("a", global);
        out += "</body_statement_list></procedure_specification_statement></statement>";
        ++lines; // END
    }
    void package(int p) {
        const std::string pkg = "PK" + std::to_string(p);
        // The header: the package variables and the routines' declarations.
        out += "<statement type=\"sstplsql_createpackage\"><create_package_statement>"
               "<package_name><full_name>PKG_" +
               pkg + "</full_name></package_name><declare_section>";
        ++lines;
        static const char* const kTypes[] = {"NUMBER(15,2)", "VARCHAR2(20)", "PLS_INTEGER",
                                             "DATE",         "NUMBER",       "VARCHAR2(100)"};
        for (int v = 0; v < kVariablesPerPackage; ++v)
            variable("g" + pkg + "_" + std::to_string(v), kTypes[v % 6],
                     v % 2 == 0 ? std::to_string(v * 3) : std::string());
        for (int k = 0; k < kProceduresPerPackage; ++k) {
            out += "<statement type=\"sstplsql_createprocedure\"><procedure_declare_statement>"
                   "<procedure_name><full_name>P_" +
                   pkg + "_" + std::to_string(k) +
                   "</full_name></procedure_name><parameter_declaration_list>";
            parameter("a", "IN", "NUMBER");
            parameter("b", "OUT", "VARCHAR2");
            out += "</parameter_declaration_list></procedure_declare_statement></statement>";
            ++lines;
        }
        out += "</declare_section></create_package_statement></statement>";
        ++lines;
        // The body.
        out += "<statement type=\"sstplsql_createpackage\"><create_package_body_statement>"
               "<package_name><full_name>PKG_" +
               pkg + "</full_name></package_name><declare_section>";
        ++lines;
        variable("b" + pkg + "_state", "NUMBER", "1");
        for (int k = 0; k < kFunctionsPerPackage; ++k)
            function(pkg, k);
        for (int k = 0; k < kProceduresPerPackage; ++k)
            procedure(pkg, k);
        out += "</declare_section></create_package_body_statement></statement>";
        ++lines;
    }
};

struct TTree {
    QByteArray xml;      // UTF-8, as the converter takes a tree
    qsizetype bytes = 0; // the tree is ASCII, so also its characters
    long long sourceLines = 0;
    int packages = 0;
};

// The tree, appended package by package straight into a byte array reserved for the whole, so
// that no larger temporary copy raises the peak before the walk is measured.
TTree makeTree() {
    TTree tree;
    tree.xml.reserve(kTargetBytes + 64 * 1024);
    tree.xml += "<sqlscript>";
    TTreeWriter writer;
    while (tree.xml.size() < kTargetBytes) {
        writer.out.clear();
        writer.package(tree.packages++);
        tree.xml.append(writer.out.data(), qsizetype(writer.out.size()));
    }
    tree.xml += "</sqlscript>";
    tree.bytes = tree.xml.size();
    tree.sourceLines = writer.lines;
    return tree;
}

const TTree& sharedTree() {
    static const TTree tree = makeTree();
    return tree;
}

// What a converter walks with: its catalogue, outputs and parse tree, and the walk, whose
// first pass the benchmark sets through the walk's state.
struct TBenchConverter {
    TKeldMemTable functii;
    QString schema = QStringLiteral("MARTOR");
    QStringList ora, pg, functions;
    OraToPGWalk walk{functii, schema, ora, pg, functions};
    OraToPGParseTree tree;

    // What XmlToPostgres does: the tree, loaded at the first walk, walked.
    void walkTree() { walk.statements().ParcurgeStatements(tree.root()); }
};

std::unique_ptr<TBenchConverter> newConverter(const TTree& tree) {
    auto converter = std::make_unique<TBenchConverter>();
    converter->walk.state().setPackageName(QStringLiteral("PKG_BENCH"));
    // A copy of its own, as the converter gets a parse's answer: the shared tree's text would
    // otherwise be copied by the walk, which parses the text in place.
    converter->tree.setText(QByteArray(tree.xml.constData(), tree.xml.size()));
    return converter;
}

void globalsPass(TBenchConverter& converter) {
    OraToPGWalkState& state = converter.walk.state();
    {
        const auto firstPass = state.firstPass(true);
        state.setRecordsRoutines(true);
        converter.walkTree();
        state.setRecordsRoutines(false);
    }
    converter.ora.clear();
    converter.pg.clear();
}

void setCounters(benchmark::State& state, const TTree& tree) {
    state.SetBytesProcessed(state.iterations() * tree.bytes);
    state.counters["src_lines/s"] =
        benchmark::Counter(double(tree.sourceLines), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_GlobalsPass(benchmark::State& state) {
    const TTree& tree = sharedTree();
    for (auto _ : state) {
        state.PauseTiming();
        auto converter = newConverter(tree);
        state.ResumeTiming();
        globalsPass(*converter);
        benchmark::DoNotOptimize(converter->walk.variables().table().RecordCount());
        state.PauseTiming();
        converter.reset();
        state.ResumeTiming();
    }
    setCounters(state, tree);
}

void BM_ConvertPass(benchmark::State& state) {
    const TTree& tree = sharedTree();
    long long pgLines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto converter = newConverter(tree);
        globalsPass(*converter);
        state.ResumeTiming();
        converter->walkTree();
        pgLines = converter->pg.size();
        state.PauseTiming();
        converter.reset();
        state.ResumeTiming();
    }
    setCounters(state, tree);
    state.counters["pg_lines"] = double(pgLines);
}

BENCHMARK(BM_GlobalsPass)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ConvertPass)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Brings VmHWM down to the current resident size, where the kernel allows it.
void resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// The memory run: the tree, then both passes. Prints, in bytes: the XML size, the growth of the
// peak over both passes (from the resident size with the tree handed to the converter), the
// growth over the convert pass alone, and the resident size of the tree's text itself.
int peakMemoryRun() {
    const long start = StatusKiB("VmRSS:");
    TTree tree = makeTree();
    auto converter = newConverter(tree);
    tree.xml = QByteArray(); // the converter holds the only copy now
    resetPeak();
    const long withTree = StatusKiB("VmRSS:");
    const long hwmBefore = StatusKiB("VmHWM:");
    const long base = std::max(withTree, hwmBefore);
    globalsPass(*converter);
    const long afterGlobals = StatusKiB("VmHWM:");
    resetPeak();
    const long convertBase = std::max(StatusKiB("VmRSS:"), StatusKiB("VmHWM:"));
    converter->walkTree();
    const long afterConvert = StatusKiB("VmHWM:");
    // Over both passes: the highest peak of either, above the resident size with the tree.
    const long both = std::max(afterGlobals, afterConvert) - base;
    std::printf("%lld %ld %ld %ld\n", (long long)tree.bytes, both * 1024,
                (afterConvert - convertBase) * 1024, (withTree - start) * 1024);
    return 0;
}

bool measure(const char* self, double values[4]) {
    const std::string command = std::string("'") + self + "' --peak-memory";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return false;
    const bool ok =
        std::fscanf(pipe, "%lf %lf %lf %lf", &values[0], &values[1], &values[2], &values[3]) == 4;
    return ::pclose(pipe) == 0 && ok;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--peak-memory") == 0)
            return peakMemoryRun();
    }
    const auto generateStart = std::chrono::steady_clock::now();
    const TTree& tree = sharedTree();
    const double generateSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - generateStart).count();
    std::printf(
        "parse tree: %.1f MB of XML, %d packages, %lld source lines (generated in %.2f s)\n\n",
        double(tree.bytes) / 1e6, tree.packages, tree.sourceLines, generateSeconds);

    benchmark::Initialize(&argc, argv);
    TSecondsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double mb = double(tree.bytes) / 1e6;
    const auto report = [&](const char* title, const char* run, bool withGoal) {
        const auto found = reporter.Seconds.find(run);
        if (found == reporter.Seconds.end() || found->second <= 0)
            return;
        const double rate = mb / found->second;
        std::printf("%-14s %8.3f s  %7.1f MB/s of XML  %10.0f source lines/s", title, found->second,
                    rate, double(tree.sourceLines) / found->second);
        if (withGoal)
            std::printf("  (goal: at least 50 MB/s; %s)", rate >= 50 ? "met" : "missed");
        std::printf("\n");
        if (withGoal && rate < 50)
            std::printf("               goal missed by %.1f MB/s: %.1fx slower than 50 MB/s\n",
                        50 - rate, 50 / rate);
    };
    std::printf("\n");
    report("globals pass", "BM_GlobalsPass/iterations:3/real_time", false);
    report("convert pass", "BM_ConvertPass/iterations:3/real_time", true);

    double values[4] = {};
    if (measure(argv[0], values)) {
        const double xml = values[0];
        std::printf("\npeak memory (VmHWM growth, XML %.1f MB; the tree's text itself holds "
                    "%.1f MB before the walk):\n",
                    xml / 1e6, values[3] / 1e6);
        std::printf("  both passes   %7.1f MB = %.2f x XML  (goal: under 3; %s)\n", values[1] / 1e6,
                    values[1] / xml, values[1] / xml < 3 ? "met" : "missed");
        std::printf("  convert pass  %7.1f MB = %.2f x XML\n", values[2] / 1e6, values[2] / xml);
        if (values[1] / xml >= 3)
            std::printf("  goal missed by %.1f MB (%.2f x over the 3 x limit)\n",
                        (values[1] - 3 * xml) / 1e6, values[1] / xml / 3);
    } else {
        std::printf("\npeak memory: the measuring run failed\n");
    }
    return 0;
}
