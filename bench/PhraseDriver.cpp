// Runs the engine's phrase extractor over the State of the Union addresses (the sample project's
// documents, one text file each), repeated a chosen number of times, and prints its wall time and the
// peak memory it added against the size of the text; optionally writes its list and work files.
#include "ProcessMemory.h"
#include "textengine/PhraseExtractor.h"
#include "textengine/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER [--repeat N] [--threads N] [--minimum N] [--cases] [--dump FILE]\n",
            argv[0]);
        return 2;
    }
    int repeat = 1, threads = 0, minimum = 3;
    bool cases = false;
    std::string dump;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--repeat" && i + 1 < argc)
            repeat = std::atoi(argv[++i]);
        else if (a == "--threads" && i + 1 < argc)
            threads = std::atoi(argv[++i]);
        else if (a == "--minimum" && i + 1 < argc)
            minimum = std::atoi(argv[++i]);
        else if (a == "--cases")
            cases = true;
        else if (a == "--dump" && i + 1 < argc)
            dump = argv[++i];
    }
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(argv[1]))
        if (e.path().extension() == ".txt")
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> texts;
    double bytes = 0;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        texts.push_back(s.str());
        bytes += double(texts.back().size());
    }
    vx::engine::WorkerPool::instance().setThreadCount(threads);
    const int used = vx::engine::WorkerPool::instance().threadCount();
    const double before = vx::bench::memoryOf("VmRSS:");
    vx::bench::resetPeakMemory();
    const auto start = std::chrono::steady_clock::now();
    std::string list;
    double added = 0, addedMemory = 0, seconds = 0;
    {
        vx::engine::PhraseExtractor pe(2, 5, minimum, cases);
        uint32_t record = 0;
        for (int r = 0; r < repeat; ++r)
            for (const std::string& t : texts)
                pe.addText(t, ++record);
        added = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        addedMemory = vx::bench::memoryOf("VmHWM:") - before;
        // The program asks for half as many again as the 1,000 phrases it shows.
        pe.start(1500);
        while (!pe.isFinished())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        list = pe.phraseList();
        // The work files are read where the extractor keeps them, as the program reads them.
        const std::string& locations = pe.phraseLocations();
        const std::string& sections = pe.phraseSections();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!dump.empty())
            std::ofstream(dump, std::ios::binary) << list << "\n--\n" << locations << "\n--\n" << sections << "\n";
    }
    const double peak = vx::bench::memoryOf("VmHWM:") - before;
    std::printf("text %.1f MB (%zu documents x %d), %d thread(s): %.3f s (adding the texts %.3f s, %.0f MB), peak "
                "memory added %.0f MB = %.2f times the text\n",
        bytes * repeat / 1e6, texts.size(), repeat, used, seconds, added, addedMemory / 1e6, peak / 1e6,
        peak / (bytes * repeat));
    return 0;
}
