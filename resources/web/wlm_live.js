// Wordloom Live: the web player of an exported puzzle. Plain JavaScript, no network access but
// the data file over http and the completion request the puzzle names. Every text from the data
// file is inserted as text, never as markup.
(function () {
  "use strict";

  var FORCED = "\uE008"; // the cell painted in the backdrop colour
  var root = document.getElementById("wlm-live");
  if (!root) return;

  function el(tag, cls, text) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined) e.textContent = text;
    return e;
  }
  function child(node, name) {
    for (var c = node ? node.firstElementChild : null; c; c = c.nextElementSibling) if (c.tagName === name) return c;
    return null;
  }
  function children(node, name) {
    var list = [];
    for (var c = node ? node.firstElementChild : null; c; c = c.nextElementSibling) if (c.tagName === name) list.push(c);
    return list;
  }
  function text(node, name) {
    var c = child(node, name);
    return c ? c.textContent.replace(/\r\n?/g, "\n") : "";
  }
  function num(value, fallback) {
    var n = parseInt(value, 10);
    return isNaN(n) ? fallback : n;
  }
  function colour(value, fallback) {
    return /^0x[0-9A-Fa-f]{6}$/.test(value || "") ? "#" + value.slice(2) : fallback;
  }

  function decodeInline(encoded) {
    var bytes = atob(encoded);
    var array = new Uint8Array(bytes.length);
    for (var i = 0; i < bytes.length; i++) array[i] = bytes.charCodeAt(i);
    return new TextDecoder("utf-8").decode(array);
  }

  function parse(source) {
    // The backdrop mark is a character reference XML does not allow; read it before parsing.
    source = source.replace(/&#0*8;/g, FORCED);
    var doc = new DOMParser().parseFromString(source, "application/xml");
    if (doc.getElementsByTagName("parsererror").length) throw new Error("The puzzle data cannot be read.");
    return doc.documentElement;
  }

  function queryParameter(reference, name) {
    var query = reference.split("?")[1] || "";
    var pairs = query.split("&");
    for (var i = 0; i < pairs.length; i++) {
      var pair = pairs[i].split("=");
      if (decodeURIComponent(pair[0]) === name) return decodeURIComponent(pair.slice(1).join("="));
    }
    return null;
  }

  function load(done) {
    var inline = root.getAttribute("data-puzzle");
    if (location.protocol !== "file:" || !inline) {
      var name = queryParameter(root.getAttribute("data-movie") || "", "puzzleFileName") || "puzzle.xml";
      if (location.protocol !== "file:") {
        fetch(name).then(function (r) {
          if (!r.ok) throw new Error(r.status);
          return r.text();
        }).then(function (t) { done(parse(t)); }).catch(function () {
          if (inline) done(parse(decodeInline(inline)));
        });
        return;
      }
    }
    done(parse(decodeInline(inline)));
  }

  function Player(doc) {
    var self = this;
    var locale = child(doc, "Locale");
    var settings = child(doc, "Settings");
    var gridNode = child(doc, "Grid");
    var T = function (key) { return text(locale, key); };
    var S = function (key) { return text(settings, key); };
    var crossword = doc.getAttribute("puzzleType") !== "WordSearch";
    var casePolicy = num(gridNode.getAttribute("casePolicy"), 0);
    var accent = colour(S("ControlColor"), "#6FA8FF");
    var limits = {
      hintLetter: num(S("HintLetterLimit"), -1), hintWord: num(S("HintAnswerLimit"), -1), hintAll: num(S("HintAllLimit"), -1),
      checkLetter: num(S("CheckLetterLimit"), -1), checkWord: num(S("CheckAnswerLimit"), -1), checkAll: num(S("CheckAllLimit"), -1)
    };
    var style = el("style");
    style.textContent =
      "#wlm-player{font-family:sans-serif;color:#000;display:inline-block}" +
      ".wlm-bar{display:flex;gap:4px;border-bottom:3px solid " + accent + ";margin-bottom:6px;min-height:25px}" +
      ".wlm-menu{position:relative}.wlm-menu>button{background:none;border:1px solid transparent;padding:3px 8px;cursor:pointer}" +
      ".wlm-items{display:none;position:absolute;z-index:2;background:#fff;border:1px solid #999;min-width:200px}" +
      ".wlm-menu.open .wlm-items{display:block}.wlm-items button{display:block;width:100%;text-align:left;border:0;background:none;padding:4px 8px;cursor:pointer}" +
      ".wlm-items button:hover{background:" + accent + "}.wlm-items button:disabled{color:#aaa}" +
      ".wlm-body{display:flex;gap:12px}.wlm-grid{position:relative;background-size:cover;user-select:none;flex:none}" +
      ".wlm-cell{position:absolute;box-sizing:border-box;border:1px solid #000;background:#fff;text-align:center}" +
      ".wlm-cell input{border:0;background:transparent;width:100%;height:100%;text-align:center;font-size:inherit;padding:0;outline:none}" +
      ".wlm-num{position:absolute;left:1px;top:0;font-size:9px;pointer-events:none}" +
      ".wlm-cell.wlm-word{background:" + accent + "33}.wlm-cell.wlm-current{background:" + accent + "88}" +
      ".wlm-cell.wlm-wrong input{color:#d00}.wlm-ws{border:0;background:transparent}" +
      ".wlm-ws.wlm-found{background:" + accent + "66;border-radius:40%}.wlm-ws.wlm-marking{background:" + accent + "aa}" +
      ".wlm-ws.wlm-hint{outline:2px solid " + accent + "}" +
      ".wlm-clues h3{margin:4px 0;font-size:14px;cursor:default}.wlm-clues ol{list-style:none;padding:0;margin:0 0 8px 0}" +
      ".wlm-clues li{cursor:pointer;white-space:pre-line}.wlm-clues li.wlm-active{background:" + accent + "55}" +
      ".wlm-found-word{text-decoration:line-through;color:#888}.wlm-bank span{margin-right:1em}" +
      ".wlm-congrats{white-space:pre-line;font-weight:bold;font-size:18px;margin:8px 0}" +
      ".wlm-dialog{position:fixed;left:50%;top:30%;transform:translate(-50%,0);background:#fff;border:1px solid #666;padding:12px;z-index:3;max-width:360px;white-space:pre-line}" +
      "@media print{.wlm-bar,.wlm-submit{display:none}}";
    document.head.appendChild(style);

    this.doc = doc;
    this.crossword = crossword;
    this.view = el("div");
    this.view.id = "wlm-player";
    var menus = el("div", "wlm-bar");
    this.view.appendChild(menus);

    // Titles.
    children(doc, "Title").forEach(function (title) {
      var styleNode = child(title, "Style");
      var line = el("div", "wlm-title", text(title, "Text"));
      line.style.textAlign = title.getAttribute("align") || "left";
      line.style.whiteSpace = "pre-line";
      if (styleNode) {
        line.style.fontFamily = styleNode.getAttribute("font") || "";
        line.style.fontSize = (parseFloat(styleNode.getAttribute("size")) || 12) + "px";
        line.style.color = colour(styleNode.getAttribute("color"), "#000");
        if (styleNode.getAttribute("bold")) line.style.fontWeight = "bold";
        if (styleNode.getAttribute("italic")) line.style.fontStyle = "italic";
        if (styleNode.getAttribute("underline")) line.style.textDecoration = "underline";
      }
      self.view.appendChild(line);
    });

    // The clues, by grid index.
    this.clues = [];
    children(child(doc, "Clues"), "Pair").forEach(function (pair) {
      var clue = {
        index: num(pair.getAttribute("cNum"), 0), direction: num(pair.getAttribute("direction"), 0),
        number: num(pair.getAttribute("dNum"), 0), text: text(pair, "ClueText"), found: false,
        cells: children(child(pair, "AnswerPos"), "El").map(function (e) { return [num(e.getAttribute("x"), 0), num(e.getAttribute("y"), 0)]; })
      };
      self.clues.push(clue);
    });

    // The grid.
    var block = num(gridNode.getAttribute("blockSize"), 24) || 24;
    var xSize = num(gridNode.getAttribute("xSize"), 0);
    var ySize = num(gridNode.getAttribute("ySize"), 0);
    var backdropType = num(gridNode.getAttribute("backdropType"), 0);
    var backdropColour = colour(gridNode.getAttribute("backdropColor"), "#000");
    this.grid = el("div", "wlm-grid");
    this.grid.style.width = xSize * block + "px";
    this.grid.style.height = ySize * block + "px";
    this.grid.style.fontSize = Math.round(block * 0.6) + "px";
    if (backdropType === 1) this.grid.style.backgroundColor = backdropColour;
    if (backdropType === 2) this.grid.style.backgroundImage = "url(\"" + encodeURI(gridNode.getAttribute("backdropFileURL") || "") + "\")";
    this.cells = {};
    children(gridNode, "El").forEach(function (e) {
      var x = num(e.getAttribute("x"), 0), y = num(e.getAttribute("y"), 0), ch = e.getAttribute("ch") || "";
      var cell = { x: x, y: y, answer: ch, clues: children(e, "cNum").map(function (c) { return num(c.textContent, -1); }) };
      var node = el("div", "wlm-cell");
      node.style.left = x * block + "px";
      node.style.top = y * block + "px";
      node.style.width = node.style.height = block + 1 + "px";
      node.style.lineHeight = block + "px";
      cell.node = node;
      if (ch === FORCED) {
        node.style.background = backdropColour;
        node.style.border = "0";
      } else if (crossword) {
        var input = el("input");
        input.maxLength = 1;
        input.setAttribute("autocomplete", "off");
        input.setAttribute("aria-label", x + "," + y);
        cell.input = input;
        node.appendChild(input);
        var dNum = e.getAttribute("dNum");
        if (dNum) node.appendChild(el("span", "wlm-num", dNum));
      } else {
        node.className = "wlm-cell wlm-ws";
        node.textContent = ch;
      }
      node.setAttribute("data-x", x);
      node.setAttribute("data-y", y);
      self.cells[x + "," + y] = cell;
      self.grid.appendChild(node);
    });

    var body = el("div", "wlm-body");
    var position = (S("ClueListPosition") || "bottom").toLowerCase();
    body.style.flexDirection = position === "left" ? "row-reverse" : position === "bottom" ? "column" : "row";
    body.style.alignItems = "flex-start";
    body.appendChild(this.grid);
    var side = el("div", "wlm-side");
    if (S("RightToLeftText")) side.dir = "rtl";
    body.appendChild(side);
    this.view.appendChild(body);

    // Word bank.
    var bank = child(doc, "WordBank");
    if (bank) {
      var bankNode = el("div", "wlm-bank");
      children(bank, "El").forEach(function (e) { bankNode.appendChild(el("span", "", e.textContent)); });
      side.appendChild(bankNode);
    }
    // Clue lists.
    this.clueItems = [];
    if (!S("HideClues") || crossword) {
      var lists = el("div", "wlm-clues");
      var groups = crossword ? [[T("AcrossText"), function (c) { return c.direction === 0; }], [T("DownText"), function (c) { return c.direction !== 0; }]]
                             : [[T("WordSearchLabelText"), function () { return true; }]];
      var accordion = crossword && !!S("UseClueAccordion");
      var sections = [];
      groups.forEach(function (group, g) {
        var heading = el("h3", "", group[0]);
        var list = el("ol");
        self.clues.filter(group[1]).forEach(function (clue) {
          var item = el("li", "", crossword ? clue.number + ". " + clue.text : clue.text);
          item.addEventListener("click", function () { if (crossword) self.selectClue(clue); });
          clue.item = item;
          list.appendChild(item);
        });
        if (S("HideClues")) list.style.display = "none";
        sections.push(list);
        heading.addEventListener("click", function () {
          if (!accordion) return;
          sections.forEach(function (s, i) { s.style.display = i === g ? "" : "none"; });
        });
        lists.appendChild(heading);
        lists.appendChild(list);
      });
      if (accordion && sections.length > 1) sections[1].style.display = "none";
      side.appendChild(lists);
    }
    var bonus = child(doc, "Bonus");
    if (bonus) side.appendChild(el("div", "wlm-bonus", text(bonus, "ClueText")));

    this.message = el("div", "wlm-congrats");
    this.view.appendChild(this.message);
    var submit = el("button", "wlm-submit", T("SubmitButtonText") || "Submit");
    submit.addEventListener("click", function () { self.submit(); });
    this.view.appendChild(submit);
    this.texts = T;
    this.settings = S;

    // Menus.
    function menu(title, items) {
      var m = el("div", "wlm-menu");
      var button = el("button", "", title);
      var list = el("div", "wlm-items");
      button.addEventListener("click", function () { m.classList.toggle("open"); });
      items.forEach(function (item) {
        if (item.limit === 0) return;
        var b = el("button");
        b.setAttribute("data-action", item.action);
        var refresh = function () {
          b.textContent = item.title + (item.limit > 0 ? " (" + item.limit + " " + T("RemainingText") + ")" : "");
          b.disabled = item.limit === 0;
        };
        refresh();
        b.addEventListener("click", function () {
          m.classList.remove("open");
          if (item.limit === 0) return;
          if (item.run() && item.limit > 0) item.limit--;
          refresh();
        });
        list.appendChild(b);
      });
      m.appendChild(button);
      m.appendChild(list);
      menus.appendChild(m);
    }
    menu(T("GameText"), [
      { title: T("RestartText"), action: "restart", limit: -1, run: function () { self.restart(); return true; } },
      { title: T("PrintText"), action: "print", limit: -1, run: function () { window.print(); return true; } }
    ]);
    if (limits.hintLetter || limits.hintWord || limits.hintAll) {
      menu(T("HintText"), [
        { title: T("ShowCurrentLetterText"), action: "hint-letter", limit: limits.hintLetter, run: function () { return self.hint("letter"); } },
        { title: T("ShowCurrentWordText"), action: "hint-word", limit: limits.hintWord, run: function () { return self.hint("word"); } },
        { title: T("ShowEveryWordText"), action: "hint-all", limit: limits.hintAll, run: function () { return self.hint("all"); } }
      ]);
    }
    if (crossword && (limits.checkLetter || limits.checkWord || limits.checkAll)) {
      menu(T("CheckText"), [
        { title: T("CheckCurrentLetterText"), action: "check-letter", limit: limits.checkLetter, run: function () { return self.check("letter"); } },
        { title: T("CheckCurrentWordText"), action: "check-word", limit: limits.checkWord, run: function () { return self.check("word"); } },
        { title: T("CheckEveryWordText"), action: "check-all", limit: limits.checkAll, run: function () { return self.check("all"); } }
      ]);
    }
    var about = el("span", "wlm-about", T("AboutWLMLiveText"));
    about.style.marginLeft = "auto";
    about.style.fontSize = "11px";
    menus.appendChild(about);

    if (crossword) this.setupCrossword(); else this.setupWordSearch();
  }

  Player.prototype.cased = function (letter) {
    var policy = num(this.doc.querySelector("Grid").getAttribute("casePolicy"), 0);
    return policy === 0 ? letter.toUpperCase() : policy === 1 ? letter.toLowerCase() : letter;
  };
  Player.prototype.cellAt = function (x, y) { return this.cells[x + "," + y]; };

  // --- Crossword
  Player.prototype.setupCrossword = function () {
    var self = this;
    this.current = null;
    this.direction = 0;
    Object.keys(this.cells).forEach(function (key) {
      var cell = self.cells[key];
      if (!cell.input) return;
      cell.input.addEventListener("mousedown", function (event) {
        if (self.current === cell) self.direction = 1 - self.direction;
        self.focusCell(cell);
        event.preventDefault();
      });
      cell.input.addEventListener("keydown", function (event) { self.key(cell, event); });
      cell.input.addEventListener("input", function () {
        var value = cell.input.value;
        cell.input.value = value ? self.cased(value.slice(-1)) : "";
        cell.node.classList.remove("wlm-wrong");
        if (value) self.advance(cell, 1);
        self.checkSolved();
      });
    });
  };
  Player.prototype.clueFor = function (cell, direction) {
    var self = this;
    var matches = cell.clues.map(function (g) { return self.clues.filter(function (c) { return c.index === g; })[0]; }).filter(Boolean);
    return matches.filter(function (c) { return (c.direction === 0 ? 0 : 1) === direction; })[0] || matches[0] || null;
  };
  Player.prototype.focusCell = function (cell) {
    this.current = cell;
    var clue = this.clueFor(cell, this.direction);
    if (clue) this.direction = clue.direction === 0 ? 0 : 1;
    this.word = clue;
    var self = this;
    Object.keys(this.cells).forEach(function (k) { self.cells[k].node.classList.remove("wlm-word", "wlm-current"); });
    this.clues.forEach(function (c) { if (c.item) c.item.classList.remove("wlm-active"); });
    if (clue) {
      clue.cells.forEach(function (p) { var c = self.cellAt(p[0], p[1]); if (c) c.node.classList.add("wlm-word"); });
      if (clue.item) clue.item.classList.add("wlm-active");
    }
    cell.node.classList.add("wlm-current");
    cell.input.focus();
  };
  Player.prototype.selectClue = function (clue) {
    var first = this.cellAt(clue.cells[0][0], clue.cells[0][1]);
    this.direction = clue.direction === 0 ? 0 : 1;
    if (first && first.input) this.focusCell(first);
  };
  Player.prototype.advance = function (cell, step) {
    if (!this.word) return;
    var cells = this.word.cells;
    for (var i = 0; i < cells.length; i++) {
      if (cells[i][0] === cell.x && cells[i][1] === cell.y) {
        var next = cells[i + step];
        if (next) { var c = this.cellAt(next[0], next[1]); if (c && c.input) this.focusCell(c); }
        return;
      }
    }
  };
  Player.prototype.key = function (cell, event) {
    var moves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
    if (moves[event.key]) {
      var m = moves[event.key];
      this.direction = m[0] ? 0 : 1;
      for (var x = cell.x + m[0], y = cell.y + m[1]; this.cellAt(x, y); x += m[0], y += m[1]) {
        if (this.cellAt(x, y).input) { this.focusCell(this.cellAt(x, y)); break; }
      }
      event.preventDefault();
    } else if (event.key === "Backspace") {
      if (!cell.input.value) this.advance(cell, -1);
      else cell.input.value = "";
      if (this.current && this.current.input) this.current.input.value = "";
      event.preventDefault();
    } else if (event.key === "Tab") {
      var index = this.clues.indexOf(this.word);
      var next = this.clues[(index + (event.shiftKey ? this.clues.length - 1 : 1)) % this.clues.length];
      if (next) this.selectClue(next);
      event.preventDefault();
    }
  };
  Player.prototype.targets = function (scope) {
    var self = this;
    if (scope === "letter") return this.current && this.current.input ? [this.current] : [];
    var cells = [];
    (scope === "word" ? (this.word ? [this.word] : []) : this.clues).forEach(function (clue) {
      clue.cells.forEach(function (p) { var c = self.cellAt(p[0], p[1]); if (c && c.input && cells.indexOf(c) < 0) cells.push(c); });
    });
    return cells;
  };
  Player.prototype.correct = function (cell) { return cell.input.value === this.cased(cell.answer); };

  Player.prototype.hint = function (scope) {
    var self = this;
    if (!this.crossword) return this.wordSearchHint(scope);
    var cells = this.targets(scope);
    if (!cells.length) return false;
    cells.forEach(function (c) { c.input.value = self.cased(c.answer); c.node.classList.remove("wlm-wrong"); });
    this.checkSolved();
    return true;
  };
  Player.prototype.check = function (scope) {
    var self = this;
    var cells = this.targets(scope);
    if (!cells.length) return false;
    cells.forEach(function (c) { c.node.classList.toggle("wlm-wrong", !!c.input.value && !self.correct(c)); });
    return true;
  };
  Player.prototype.incomplete = function () {
    var self = this;
    if (!this.crossword) {
      if (!this.clues.length) return 0;
      return Math.round(100 * this.clues.filter(function (c) { return !c.found; }).length / this.clues.length);
    }
    var cells = Object.keys(this.cells).map(function (k) { return self.cells[k]; }).filter(function (c) { return c.input; });
    if (!cells.length) return 0;
    return Math.round(100 * cells.filter(function (c) { return !self.correct(c); }).length / cells.length);
  };
  Player.prototype.checkSolved = function () {
    var solved = this.incomplete() === 0;
    this.message.textContent = solved ? this.texts("CongratulationsText") : "";
    return solved;
  };
  Player.prototype.restart = function () {
    var self = this;
    Object.keys(this.cells).forEach(function (k) {
      var c = self.cells[k];
      if (c.input) c.input.value = "";
      c.node.classList.remove("wlm-wrong", "wlm-found", "wlm-hint", "wlm-marking");
    });
    this.clues.forEach(function (c) { c.found = false; if (c.item) c.item.classList.remove("wlm-found-word"); });
    this.message.textContent = "";
  };

  // --- Word search
  Player.prototype.setupWordSearch = function () {
    var self = this;
    var start = null;
    var marked = [];
    function cellOf(event) {
      var target = document.elementFromPoint(event.clientX, event.clientY);
      if (!target || !target.hasAttribute("data-x")) return null;
      return self.cellAt(num(target.getAttribute("data-x"), 0), num(target.getAttribute("data-y"), 0));
    }
    function line(a, b) {
      var dx = b.x - a.x, dy = b.y - a.y;
      if (dx && dy && Math.abs(dx) !== Math.abs(dy)) return null;
      var steps = Math.max(Math.abs(dx), Math.abs(dy));
      var sx = Math.sign(dx), sy = Math.sign(dy), cells = [];
      for (var i = 0; i <= steps; i++) cells.push([a.x + sx * i, a.y + sy * i]);
      return cells;
    }
    function clearMarks() { marked.forEach(function (c) { c.node.classList.remove("wlm-marking"); }); marked = []; }
    this.grid.addEventListener("mousedown", function (event) { start = cellOf(event); event.preventDefault(); });
    document.addEventListener("mousemove", function (event) {
      if (!start) return;
      var end = cellOf(event);
      clearMarks();
      var cells = end ? line(start, end) : null;
      (cells || []).forEach(function (p) { var c = self.cellAt(p[0], p[1]); if (c) { c.node.classList.add("wlm-marking"); marked.push(c); } });
    });
    document.addEventListener("mouseup", function (event) {
      if (!start) return;
      var end = cellOf(event);
      var cells = end ? line(start, end) : null;
      start = null;
      clearMarks();
      if (cells) self.markWord(cells);
    });
  };
  function sameCells(a, b) {
    if (a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++) if (a[i][0] !== b[i][0] || a[i][1] !== b[i][1]) return false;
    return true;
  }
  Player.prototype.markWord = function (cells) {
    var reversed = cells.slice().reverse();
    var clue = this.clues.filter(function (c) { return !c.found && (sameCells(c.cells, cells) || sameCells(c.cells, reversed)); })[0];
    if (!clue) return false;
    this.found(clue);
    return true;
  };
  Player.prototype.found = function (clue) {
    var self = this;
    clue.found = true;
    clue.cells.forEach(function (p) { var c = self.cellAt(p[0], p[1]); if (c) c.node.classList.add("wlm-found"); });
    if (clue.item) clue.item.classList.add("wlm-found-word");
    this.checkSolved();
  };
  Player.prototype.wordSearchHint = function (scope) {
    var self = this;
    var open = this.clues.filter(function (c) { return !c.found; });
    if (!open.length) return false;
    if (scope === "letter") {
      var first = this.cellAt(open[0].cells[0][0], open[0].cells[0][1]);
      if (first) first.node.classList.add("wlm-hint");
    } else {
      (scope === "word" ? [open[0]] : open).forEach(function (c) { self.found(c); });
    }
    return true;
  };

  // --- Submit
  Player.prototype.submit = function () {
    var self = this;
    var missing = this.incomplete();
    if (missing > 0) {
      var box = el("div", "wlm-dialog", this.texts("SubmitEarlyWarningText").split("[PERCENT_INCOMPLETE]").join(String(missing)));
      var row = el("div");
      var ok = el("button", "", this.texts("OKButtonText") || "OK");
      var cancel = el("button", "", this.texts("CancelButtonText") || "Cancel");
      ok.addEventListener("click", function () { box.remove(); self.send(); });
      cancel.addEventListener("click", function () { box.remove(); });
      row.appendChild(ok);
      row.appendChild(cancel);
      box.appendChild(row);
      document.body.appendChild(box);
      return;
    }
    this.send();
  };
  Player.prototype.send = function () {
    var url = this.settings("PuzzleCompletionURL");
    if (!url || !/^https?:/i.test(url)) return;
    var form = el("form");
    form.action = url;
    form.method = /^post$/i.test(this.settings("PuzzleCompletionGETorPOST")) ? "post" : "get";
    form.target = "_blank";
    this.settings("PuzzleCompletionVars").split(",").forEach(function (pair) {
      var at = pair.indexOf("=");
      if (at <= 0) return;
      var field = el("input");
      field.type = "hidden";
      field.name = pair.slice(0, at);
      field.value = pair.slice(at + 1);
      form.appendChild(field);
    });
    form.style.display = "none";
    document.body.appendChild(form);
    form.submit();
    form.remove();
  };

  load(function (doc) {
    var player = new Player(doc);
    var fallback = document.getElementById("wlm-live-fallback");
    if (fallback) fallback.style.display = "none";
    root.appendChild(player.view);
    window.wlmLivePlayer = player;
  });
})();
