// The manual's search in a browser: the pages of the index (search-index.js, written when the program is
// built) that hold every word of the query, best first. The program's own help viewer searches the same
// index in the same way.
function vxSearch(query) {
    var words = query.toLowerCase().split(/[^\w'-]+/).filter(function (w) { return w.length > 0; });
    if (words.length === 0 || typeof VX_SEARCH_INDEX === "undefined")
        return [];
    function count(text, word) {
        var n = 0, at = text.indexOf(word);
        while (at >= 0) { ++n; at = text.indexOf(word, at + word.length); }
        return n;
    }
    var counts = [], pagesWith = words.map(function () { return 0; });
    VX_SEARCH_INDEX.forEach(function (e) {
        var title = e.title.toLowerCase(), text = e.text.toLowerCase();
        var row = words.map(function (w, i) {
            var n = count(title, w) * 10 + count(text, w);
            if (n > 0) pagesWith[i]++;
            return n;
        });
        counts.push(row);
    });
    var hits = [];
    VX_SEARCH_INDEX.forEach(function (e, p) {
        var score = 0, all = true;
        words.forEach(function (w, i) {
            if (counts[p][i] === 0) all = false;
            else score += counts[p][i] * Math.log((VX_SEARCH_INDEX.length + 1) / pagesWith[i]);
        });
        if (all) hits.push({ page: e.page, title: e.title, text: e.text, score: score });
    });
    hits.sort(function (a, b) { return b.score - a.score; });
    return hits.map(function (h) {
        var at = h.text.toLowerCase().indexOf(words[0]);
        var from = Math.max(0, at - 80);
        h.snippet = (from > 0 ? "... " : "") + h.text.substr(from, 200) + " ...";
        return h;
    });
}

function vxShowResults() {
    var query = new URLSearchParams(window.location.search).get("q") || "";
    document.getElementById("q").value = query;
    var list = document.getElementById("results");
    list.innerHTML = "";
    if (query.trim() === "")
        return;
    var hits = vxSearch(query);
    document.getElementById("count").textContent =
        hits.length === 0 ? "No page holds \"" + query + "\"." : hits.length + " pages found.";
    hits.forEach(function (h) {
        var item = document.createElement("li");
        var link = document.createElement("a");
        link.href = h.page;
        link.textContent = h.title;
        item.appendChild(link);
        item.appendChild(document.createElement("br"));
        item.appendChild(document.createTextNode(h.snippet));
        list.appendChild(item);
    });
}
