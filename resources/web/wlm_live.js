// Wordloom Live: the web player of an exported puzzle. Plain JavaScript, no network access but
// the data file over http and the completion request the puzzle names. Every text from the data
// file is inserted as text, never as markup.
(function () {
  "use strict";

  var FORCED = "\uE008"; // the cell painted in the backdrop colour
  // A clue column beside the grid: the gap to the grid, and the width up to which its clues read
  // comfortably; a column shorter than the grid's minimum height would show too few clues.
  var SIDE_GAP = 12, SIDE_MAX_WIDTH = 420, SIDE_MIN_HEIGHT = 240;
  // The smallest cell a pointer hits without a miss, and the smallest clue number that still
  // reads.
  var MIN_CELL = 24, MIN_NUMBER_SIZE = 9;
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
  // A colour ("#RRGGBB") laid at a strength from 0 to 1 over the white of a cell, as an opaque
  // colour: a highlight never lets the backdrop through, so its letter reads as on a plain cell.
  function overWhite(hex, strength) {
    return "rgb(" + [1, 3, 5].map(function (at) {
      return Math.round(255 - (255 - parseInt(hex.substr(at, 2), 16)) * strength);
    }).join(",") + ")";
  }

  // Letters are user-perceived characters in one normal form, so a letter typed decomposed or
  // through a dead key is the same letter as its precomposed form.
  function nfc(s) { return String(s).normalize("NFC"); }
  var segmenter = window.Intl && Intl.Segmenter ? new Intl.Segmenter(undefined, { granularity: "grapheme" }) : null;
  function graphemes(s) {
    if (segmenter) return Array.from(segmenter.segment(s), function (part) { return part.segment; });
    // A flag is two regional indicators; Hangul jamo make one syllable, as the grid has them.
    return s.match(/(?:\p{RI}\p{RI}|[\u1100-\u115F\uA960-\uA97C]*(?:[\uAC00-\uD7A3][\u1160-\u11A7\uD7B0-\uD7C6]*|[\u1160-\u11A7\uD7B0-\uD7C6]+)[\u11A8-\u11FF\uD7CB-\uD7FB]*|[\u1100-\u115F\uA960-\uA97C]+|[\u11A8-\u11FF\uD7CB-\uD7FB]+|\P{M})\p{M}*|\p{M}+/gu) || [];
  }
  // What joins the letter before it, by the program's own table of the grid's letters: every mark,
  // Thai SARA AM and Lao AM, the zero-width non-joiner, the halfwidth sound marks, skin tones and
  // tag characters.
  function isMark(s) { return /^[\p{M}\u0E33\u0EB3\u200C\uFF9E\uFF9F\u{1F3FB}-\u{1F3FF}\u{E0020}-\u{E007F}]/u.test(s); }
  var collator = new Intl.Collator();

  // A solver without the puzzle's font gets the generic family closest to it.
  function fontStack(name) {
    var generic = /mono|courier|consol|menlo|typewriter/i.test(name) ? "monospace"
                : /sans|gothic|grotesk|arial|helvetica|verdana/i.test(name) ? "sans-serif"
                : /serif|times|georgia|garamond|roman|palatino|book|baskerville|cambria/i.test(name) ? "serif"
                : "sans-serif";
    return name ? "\"" + name.replace(/["\\]/g, "") + "\", " + generic : generic;
  }
  function applyFont(node, font, size, colourText) {
    node.style.fontFamily = fontStack(font || "");
    if (parseFloat(size) > 0) node.style.fontSize = parseFloat(size) + "px";
    node.style.color = colour(colourText, "#000");
  }

  // A file the page names by its path, as an address: each name encoded, so that no "#", "?" or
  // "%" in it reads as a part of the address.
  function fileURL(path) { return path.split("/").map(encodeURIComponent).join("/"); }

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

  // Hands the puzzle on with the data file's address, against which the names in it are read:
  // the file the page names, fetched where it is served, else the copy inlined in the page.
  function load(done) {
    var inline = root.getAttribute("data-puzzle");
    var name = queryParameter(root.getAttribute("data-movie") || "", "puzzleFileName") || "puzzle.xml";
    var address = new URL(fileURL(name), document.baseURI).href;
    // A page that carries everything asks for nothing, wherever it stands.
    if (inline && root.hasAttribute("data-self-contained")) {
      done(parse(decodeInline(inline)), address, name);
      return;
    }
    if (location.protocol !== "file:" || !inline) {
      if (location.protocol !== "file:") {
        fetch(address).then(function (r) {
          if (!r.ok) throw new Error(r.status);
          return r.text().then(function (t) { return [t, r.url || address]; });
        }).then(function (loaded) { done(parse(loaded[0]), loaded[1], name); }).catch(function () {
          if (inline) done(parse(decodeInline(inline)), address, name);
        });
        return;
      }
    }
    done(parse(decodeInline(inline)), address, name);
  }

  function cellsOf(list, self) {
    return list.map(function (p) { return self.cellAt(p[0], p[1]); }).filter(function (c) { return c && c.input; });
  }
  function positions(node) {
    return children(child(node, "AnswerPos"), "El").map(function (e) { return [num(e.getAttribute("x"), 0), num(e.getAttribute("y"), 0)]; });
  }
  // A word as the bank and the grid spell it, so a bank entry finds the answer it names.
  function wordKey(s) { return nfc(s).toUpperCase().replace(/[\s\-'.]/g, ""); }

  function Player(doc, dataAddress, dataName) {
    var self = this;
    var locale = child(doc, "Locale");
    var settings = child(doc, "Settings");
    var gridNode = child(doc, "Grid");
    var T = function (key) { return text(locale, key); };
    var S = function (key) { return text(settings, key); };
    var crossword = doc.getAttribute("puzzleType") !== "WordSearch";
    var accent = colour(S("ControlColor"), "#6FA8FF");
    var rightToLeft = !!S("RightToLeftText");
    var limits = {
      hintLetter: num(S("HintLetterLimit"), -1), hintWord: num(S("HintAnswerLimit"), -1), hintAll: num(S("HintAllLimit"), -1),
      checkLetter: num(S("CheckLetterLimit"), -1), checkWord: num(S("CheckAnswerLimit"), -1), checkAll: num(S("CheckAllLimit"), -1)
    };
    var style = el("style");
    style.textContent =
      "#wlm-player{font-family:sans-serif;color:#000;display:inline-block;max-width:100%;box-sizing:border-box}" +
      ".wlm-bar{display:flex;flex-wrap:wrap;align-items:center;gap:4px;border-bottom:3px solid " + accent + ";margin-bottom:6px;min-height:25px}" +
      ".wlm-menu{position:relative}.wlm-menu>button{background:none;border:1px solid transparent;padding:3px 8px;cursor:pointer;min-height:24px}" +
      ".wlm-items{display:none;position:absolute;z-index:2;background:#fff;border:1px solid #999;min-width:200px}" +
      ".wlm-menu.open .wlm-items{display:block}.wlm-items button{display:block;width:100%;text-align:left;border:0;background:none;padding:4px 8px;cursor:pointer;min-height:24px}" +
      ".wlm-items button:focus{background:" + accent + "}.wlm-submit{min-height:24px}" +
      ".wlm-sr{position:absolute;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0);white-space:nowrap}" +
      ".wlm-grid-column{max-width:100%;overflow-x:auto}.wlm-timer{margin-left:8px;font-variant-numeric:tabular-nums}" +
      ".wlm-items button:hover{background:" + accent + "}.wlm-items button:disabled{color:#aaa}" +
      ".wlm-body{display:flex;flex-wrap:wrap;gap:" + SIDE_GAP + "px;align-items:flex-start}.wlm-body>*{max-width:100%;min-width:0}" +
      ".wlm-grid{position:relative;background-repeat:no-repeat;user-select:none;flex:none;touch-action:none;outline:none}" +
      ".wlm-cell{position:absolute;box-sizing:border-box;border:1px solid #000;background:#fff;text-align:center;overflow:hidden}" +
      ".wlm-cell input,.wlm-bonus-box input{position:absolute;left:0;border:0;background:transparent;width:100%;text-align:center;padding:0;outline:none;color:inherit;font:inherit;caret-color:transparent}" +
      ".wlm-num{position:absolute;top:0;overflow:hidden;pointer-events:none;white-space:nowrap}" +
      ".wlm-bonus-cell::before{content:'';position:absolute;inset:0;border:1px solid var(--wlm-backdrop);border-radius:50%;pointer-events:none}" +
      ".wlm-bonus-cell input::placeholder{color:#ccc;opacity:1}" +
      ".wlm-cell.wlm-word,.wlm-bonus-box.wlm-word{background:" + overWhite(accent, 0.2) + "}" +
      ".wlm-cell.wlm-current,.wlm-bonus-box.wlm-current{background:" + overWhite(accent, 0.53) + "}" +
      ".wlm-wrong input{color:#d00 !important}.wlm-ws{border:0;background:transparent}" +
      ".wlm-ws.wlm-found{background:" + overWhite(accent, 0.4) + ";border-radius:40%}.wlm-ws.wlm-marking{background:" + overWhite(accent, 0.67) + "}" +
      ".wlm-ws.wlm-white-copy{text-shadow:var(--wlm-copy) var(--wlm-copy) 0 #fff}" +
      ".wlm-ws.wlm-hint{outline:2px solid " + accent + "}.wlm-ws.wlm-cursor{box-shadow:inset 0 0 0 2px #000}" +
      ".wlm-side{flex:none;box-sizing:border-box}.wlm-beside>.wlm-side{overflow-y:auto}.wlm-instructions{margin:4px 0}" +
      ".wlm-clues h2{margin:4px 0;font-size:14px;cursor:default}.wlm-clues ol{list-style:none;padding:0;margin:0 0 8px 0}" +
      ".wlm-clues ol.wlm-collapsed{display:none}" +
      ".wlm-clues li{cursor:pointer;white-space:pre-line;overflow-wrap:anywhere;min-height:24px}.wlm-clue-number{unicode-bidi:isolate}.wlm-clues li.wlm-active{background:" + accent + "55}" +
      ".wlm-found-word{text-decoration:line-through;color:#666}" +
      ".wlm-bank{display:flex;flex-wrap:wrap;gap:2px 1em;margin:4px 0}.wlm-bank span{overflow-wrap:anywhere}" +
      ".wlm-bonus{margin:8px 0}.wlm-bonus-text{cursor:pointer;white-space:pre-line}.wlm-bonus-text.wlm-active{background:" + accent + "55}" +
      ".wlm-bonus-boxes{display:flex;flex-wrap:wrap;gap:2px;margin-top:4px}" +
      ".wlm-bonus-box{position:relative;width:max(1.6em,24px);height:max(1.6em,24px);border:1px solid #000;background:#fff}.wlm-bonus-box input{top:0;height:100%}" +
      ".wlm-alphabet{display:flex;flex-wrap:wrap;gap:3px;margin:6px 0}.wlm-alphabet button{min-width:2em;padding:4px;font:inherit;cursor:pointer}" +
      ".wlm-congrats{white-space:pre-line;font-weight:bold;font-size:18px;margin:8px 0}" +
      ".wlm-dialog{position:fixed;left:50%;top:30%;transform:translate(-50%,0);background:#fff;border:1px solid #666;padding:12px;z-index:3;max-width:min(360px,90vw);box-sizing:border-box;white-space:pre-line}" +
      "@media print{.wlm-bar,.wlm-submit,.wlm-dialog,.wlm-alphabet{display:none !important}" +
      ".wlm-body{flex-wrap:wrap !important}.wlm-side,.wlm-grid-column{max-height:none !important;overflow:visible !important}" +
      ".wlm-clues ol.wlm-collapsed{display:block !important}.wlm-clues li.wlm-active{background:none}}";
    document.head.appendChild(style);

    this.doc = doc;
    this.crossword = crossword;
    this.texts = T;
    this.settings = S;
    this.casePolicy = num(gridNode.getAttribute("casePolicy"), 0);
    this.answerFont = [S("AnswerFont"), S("AnswerSize"), S("AnswerColor")];
    this.view = el("div");
    this.view.id = "wlm-player";
    var menus = el("div", "wlm-bar");
    this.view.appendChild(menus);

    // Titles; the page's own title is the puzzle's.
    var titles = children(doc, "Title");
    titles.forEach(function (title) {
      var styleNode = child(title, "Style");
      var line = el("div", "wlm-title", text(title, "Text"));
      line.style.textAlign = title.getAttribute("align") || "left";
      line.style.whiteSpace = "pre-line";
      line.style.overflowWrap = "anywhere";
      if (styleNode) {
        applyFont(line, styleNode.getAttribute("font"), styleNode.getAttribute("size") || 12, styleNode.getAttribute("color"));
        if (styleNode.getAttribute("bold")) line.style.fontWeight = "bold";
        if (styleNode.getAttribute("italic")) line.style.fontStyle = "italic";
        if (styleNode.getAttribute("underline")) line.style.textDecoration = "underline";
      }
      self.view.appendChild(line);
    });
    if (titles.length) document.title = text(titles[0], "Text").replace(/\s+/g, " ").trim() || document.title;

    // The clues, by grid index.
    this.clues = children(child(doc, "Clues"), "Pair").map(function (pair) {
      return {
        index: num(pair.getAttribute("cNum"), 0), direction: num(pair.getAttribute("direction"), 0),
        number: num(pair.getAttribute("dNum"), 0), text: text(pair, "ClueText"), found: false, hinted: 0,
        cells: positions(pair)
      };
    });

    // The grid.
    this.blockSize = num(gridNode.getAttribute("blockSize"), 24) || 24;
    this.xSize = num(gridNode.getAttribute("xSize"), 0);
    this.ySize = num(gridNode.getAttribute("ySize"), 0);
    var backdropType = num(gridNode.getAttribute("backdropType"), 0);
    var backdropColour = colour(gridNode.getAttribute("backdropColor"), "#000");
    // As on the printed page, a word-search letter on a dark backdrop stands over a white copy of
    // itself, a point right and down, so that it keeps its contrast.
    var whiteCopy = !!gridNode.getAttribute("letterWhiteCopy");
    this.grid = el("div", "wlm-grid");
    this.grid.style.setProperty("--wlm-backdrop", backdropColour);
    if (backdropType === 1) this.grid.style.backgroundColor = backdropColour;
    // The picture's name is read from the data file's folder, wherever the page stands.
    var backdrop = root.getAttribute("data-backdrop") || new URL(fileURL(gridNode.getAttribute("backdropFileURL") || ""), dataAddress).href;
    if (backdropType === 2) this.grid.style.backgroundImage = "url(\"" + backdrop + "\")";
    this.cells = {};
    // The grid pattern for assistive technology: rows of cells, each cell named by its place.
    this.grid.setAttribute("role", "grid");
    this.grid.setAttribute("aria-label", document.title || (crossword ? "Crossword" : "Word search"));
    this.grid.setAttribute("aria-rowcount", this.ySize);
    this.grid.setAttribute("aria-colcount", this.xSize);
    var rows = [];
    for (var r = 0; r < this.ySize; r++) {
      rows.push(el("div", "wlm-row"));
      rows[r].setAttribute("role", "row");
      rows[r].setAttribute("aria-rowindex", r + 1);
      this.grid.appendChild(rows[r]);
    }
    children(gridNode, "El").forEach(function (e) {
      var x = num(e.getAttribute("x"), 0), y = num(e.getAttribute("y"), 0), ch = e.getAttribute("ch") || "";
      var cell = { x: x, y: y, answer: nfc(ch), clues: children(e, "cNum").map(function (c) { return num(c.textContent, -1); }) };
      var node = el("div", "wlm-cell");
      cell.node = node;
      node.id = "wlm-cell-" + x + "-" + y;
      node.setAttribute("role", "gridcell");
      node.setAttribute("aria-colindex", x + 1);
      if (ch === FORCED) {
        node.style.background = backdropColour;
        node.style.border = "0";
      } else if (crossword) {
        var dNum = e.getAttribute("dNum");
        if (dNum) {
          cell.number = el("span", "wlm-num", dNum);
          cell.number.setAttribute("aria-hidden", "true");
          node.appendChild(cell.number);
        }
        cell.input = self.letterInput(x + "," + y);
        // As on the printed page: a ring, and the letter's place in the bonus answer in light
        // grey while the cell is empty.
        var bNum = e.getAttribute("bNum");
        if (bNum) {
          node.classList.add("wlm-bonus-cell");
          cell.input.placeholder = bNum;
        }
        node.appendChild(cell.input);
      } else {
        node.className = whiteCopy ? "wlm-cell wlm-ws wlm-white-copy" : "wlm-cell wlm-ws";
        node.textContent = ch;
        applyFont(node, self.answerFont[0], 0, self.answerFont[2]);
      }
      node.setAttribute("data-x", x);
      node.setAttribute("data-y", y);
      self.cells[x + "," + y] = cell;
      (rows[y] || self.grid).appendChild(node);
    });
    rows.forEach(function (row) { if (!row.firstChild) row.remove(); });
    this.clues.forEach(function (clue) {
      clue.entries = cellsOf(clue.cells, self);
      // A crossword answer is typed in reading order, whichever order its cells were laid in.
      if (crossword) clue.entries.sort(function (a, b) { return clue.direction === 0 ? (rightToLeft ? b.x - a.x : a.x - b.x) : a.y - b.y; });
    });
    if (crossword) this.nameCells();

    var body = el("div", "wlm-body");
    this.position = (S("ClueListPosition") || "bottom").toLowerCase();
    this.gridColumn = el("div", "wlm-grid-column");
    this.gridColumn.appendChild(this.grid);
    body.appendChild(this.gridColumn);
    var side = el("div", "wlm-side");
    if (rightToLeft) side.dir = "rtl";
    this.side = side;
    body.appendChild(side);
    this.view.appendChild(body);

    if (!crossword) side.appendChild(el("div", "wlm-instructions", T("WordSearchLabelText")));
    this.buildWordBank(child(doc, "WordBank"));
    this.buildClueLists(crossword && !!S("UseClueAccordion"));
    this.buildBonus(child(doc, "Bonus"));

    this.message = el("div", "wlm-congrats");
    this.message.setAttribute("role", "status");
    this.view.appendChild(this.message);
    // The current clue, and each word found, read out when it changes.
    this.announcer = el("div", "wlm-sr");
    this.announcer.setAttribute("aria-live", "polite");
    this.view.appendChild(this.announcer);
    this.landmarks(titles);
    // Without an address to send to, a Submit button would do nothing.
    if (/^https?:/i.test(S("PuzzleCompletionURL"))) {
      var submit = el("button", "wlm-submit", T("SubmitButtonText") || "Submit");
      submit.addEventListener("click", function () { self.submit(); });
      this.view.appendChild(submit);
    }

    this.menus = [];
    var game = [
      { title: T("RestartText"), action: "restart", limit: -1, run: function () { self.restart(); return true; } },
      { title: T("PrintText"), action: "print", limit: -1, run: function () { window.print(); return true; } }
    ];
    if (crossword && T("InputAlphabetText") && this.keyLetters().length) {
      game.push({ title: T("InputAlphabetText"), action: "input-alphabet", limit: -1, run: function () { self.toggleAlphabet(); return true; } });
    }
    this.menu(menus, T("GameText"), game);
    if (limits.hintLetter || limits.hintWord || limits.hintAll) {
      this.menu(menus, T("HintText"), [
        { title: T("ShowCurrentLetterText"), action: "hint-letter", limit: limits.hintLetter, run: function () { return self.hint("letter"); } },
        { title: T("ShowCurrentWordText"), action: "hint-word", limit: limits.hintWord, run: function () { return self.hint("word"); } },
        { title: T("ShowEveryWordText"), action: "hint-all", limit: limits.hintAll, run: function () { return self.hint("all"); } }
      ]);
    }
    if (crossword && (limits.checkLetter || limits.checkWord || limits.checkAll)) {
      this.menu(menus, T("CheckText"), [
        { title: T("CheckCurrentLetterText"), action: "check-letter", limit: limits.checkLetter, run: function () { return self.check("letter"); } },
        { title: T("CheckCurrentWordText"), action: "check-word", limit: limits.checkWord, run: function () { return self.check("word"); } },
        { title: T("CheckEveryWordText"), action: "check-all", limit: limits.checkAll, run: function () { return self.check("all"); } }
      ]);
    }
    if (S("ShowTimer")) {
      this.timer = el("span", "wlm-timer");
      this.timer.setAttribute("role", "timer");
      menus.appendChild(this.timer);
    }
    if (num(S("HypeLevel"), 2) > 0) {
      var about = el("span", "wlm-about", T("AboutWLMLiveText"));
      about.style.marginLeft = "auto";
      about.style.fontSize = "11px";
      menus.appendChild(about);
    }
    document.addEventListener("pointerdown", function (event) {
      if (!event.target.closest || !event.target.closest(".wlm-menu")) self.closeMenus();
    });
    document.addEventListener("keydown", function (event) {
      if (event.key !== "Escape" || !self.menus.some(function (m) { return m.classList.contains("open"); })) return;
      self.closeMenus();
      self.focusGrid();
      event.preventDefault();
    });

    if (crossword) this.setupCrossword(); else this.setupWordSearch();
    window.addEventListener("resize", function () { self.layout(); });
    this.startProgress(dataName);
  }

  // A cell is named by each clue it belongs to, across first: "5 Across, letter 3 of 7: Capital
  // of Maine".
  Player.prototype.clueName = function (clue) {
    return clue.number + " " + this.texts(clue.direction === 0 ? "AcrossText" : "DownText");
  };
  Player.prototype.nameCells = function () {
    var self = this, names = [];
    var ordered = this.clues.slice().sort(function (a, b) { return (a.direction === 0 ? 0 : 1) - (b.direction === 0 ? 0 : 1) || a.number - b.number; });
    ordered.forEach(function (clue) {
      clue.entries.forEach(function (cell, k) {
        var name = self.clueName(clue) + ", letter " + (k + 1) + " of " + clue.entries.length + ": " + clue.text.replace(/\s+/g, " ");
        if (!cell.names) { cell.names = []; names.push(cell); }
        cell.names.push(name);
      });
    });
    names.forEach(function (cell) { cell.input.setAttribute("aria-label", cell.names.join("; ")); });
  };
  Player.prototype.announce = function (words) { this.announcer.textContent = words; };
  // The page's parts for assistive technology, where the page around the player names none: the
  // player is the main content, its first title the page's heading, the branding its footer.
  Player.prototype.landmarks = function (titles) {
    if (!document.querySelector("main,[role=main]")) root.setAttribute("role", "main");
    var after = document.getElementById("wlm-live-after");
    if (after && !after.closest("[role=main],main") && !after.hasAttribute("role")) after.setAttribute("role", "contentinfo");
    if (document.querySelector("h1,[role=heading][aria-level='1']")) return;
    var first = this.view.querySelector(".wlm-title");
    if (first && titles.length) {
      first.setAttribute("role", "heading");
      first.setAttribute("aria-level", "1");
    } else {
      this.view.insertBefore(el("h1", "wlm-sr", document.title || (this.crossword ? "Crossword" : "Word search")), this.view.firstChild);
    }
  };

  Player.prototype.cased = function (letter) {
    var policy = this.casePolicy;
    return nfc(policy === 0 ? letter.toUpperCase() : policy === 1 ? letter.toLowerCase() : letter);
  };
  Player.prototype.cellAt = function (x, y) { return this.cells[x + "," + y]; };

  Player.prototype.letterInput = function (label) {
    var input = el("input");
    input.setAttribute("autocomplete", "off");
    input.setAttribute("autocapitalize", "off");
    input.setAttribute("spellcheck", "false");
    input.setAttribute("aria-label", label);
    applyFont(input, this.answerFont[0], 0, this.answerFont[2]);
    return input;
  };

  // The descent of the font of a letter's field or cell at a size, in CSS pixels, as the browser
  // lays its text out.
  Player.prototype.letterDescent = function (letter, size) {
    if (!this.measuring) this.measuring = document.createElement("canvas").getContext("2d");
    this.measuring.font = size + "px " + getComputedStyle(letter).fontFamily;
    return this.measuring.measureText("M").fontBoundingBoxDescent || size * 0.2;
  };

  // The grid keeps its own cell size where the page has room for it at its own size, the clue
  // column at its widest beside it; on a narrower screen, a tablet's or a phone's, the grid takes
  // the width there is, so that a finger finds its cells, and shows whole without sideways
  // scrolling. A letter stands in its cell as on the printed page: its size a 1.67th of the
  // cell, its ascent centred in the cell; a crossword's clue number sits in the cell's top corner.
  Player.prototype.layout = function () {
    var self = this;
    var room = Math.floor(root.clientWidth || this.xSize * this.blockSize);
    var fit = Math.floor((room - 1) / Math.max(1, this.xSize));
    var gridWidth = this.xSize * this.blockSize + 1;
    this.narrow = room < gridWidth + SIDE_GAP + SIDE_MAX_WIDTH;
    // Cells never smaller than a pointer hits; where the screen is too narrow for that the grid
    // scrolls in its column. A tablet's or a phone's grid takes the width there is, which gives a
    // finger its 44 px wherever the width allows.
    var block = Math.max(this.narrow ? fit : Math.min(this.blockSize, fit), MIN_CELL);
    this.block = block;
    this.grid.style.width = this.xSize * block + 1 + "px";
    this.grid.style.height = this.ySize * block + 1 + "px";
    // The white copy's point grows and shrinks with the cells.
    this.grid.style.setProperty("--wlm-copy", block / this.blockSize + "px");
    // The backdrop picture covers the cells, not the last line that closes the grid beyond them:
    // at the cells' full size it has exactly its two pixels a CSS pixel on a screen at 200 %.
    this.grid.style.backgroundSize = this.xSize * block + "px " + this.ySize * block + "px";
    var band = this.crossword ? Math.max(Math.round(block * 0.36), MIN_NUMBER_SIZE) : 0;
    // A number raised to the smallest size that reads stands a pixel higher, and the letters a
    // little lower, so that it keeps clear of their ink.
    var numberSize = Math.max(MIN_NUMBER_SIZE, Math.floor(band * 0.72));
    var raised = numberSize - Math.floor(band * 0.72);
    var drop = Math.ceil(raised / 2);
    var letterSize = block / 1.67;
    // A line as high as the cell centres the font's ascent and descent together; moved down by
    // the descent, and shortened by it, it centres the ascent as the printed page does.
    var anyLetter = this.grid.querySelector("input") || this.grid.querySelector(".wlm-ws");
    var descent = anyLetter ? Math.round(this.letterDescent(anyLetter, letterSize)) : 0;
    var rightToLeft = !!this.settings("RightToLeftText");
    Object.keys(this.cells).forEach(function (key) {
      var cell = self.cells[key], node = cell.node;
      node.style.left = cell.x * block + "px";
      node.style.top = cell.y * block + "px";
      node.style.width = node.style.height = block + 1 + "px";
      if (!cell.input) {
        node.style.paddingTop = descent + "px";
        node.style.lineHeight = block - descent + "px";
        node.style.fontSize = letterSize + "px";
        return;
      }
      if (cell.number) {
        cell.number.style.height = cell.number.style.lineHeight = band + "px";
        cell.number.style.fontSize = numberSize + "px";
        cell.number.style.top = (raised ? -1 : 0) + "px";
        cell.number.style[rightToLeft ? "right" : "left"] = "1px";
      }
      cell.input.style.top = descent + drop + "px";
      cell.input.style.height = cell.input.style.lineHeight = block - descent - drop + "px";
      cell.input.style.fontSize = letterSize + "px";
    });
    // The clues stand beside the grid, on the side the puzzle asks for, where the whole grid and
    // a readable clue column fit; otherwise, as on a phone, they go below it and wrap at the
    // grid's width. A column beside the grid is as tall as the grid and scrolls.
    var body = this.side.parentNode;
    var beside = !this.narrow && (this.position === "left" || this.position === "right");
    body.classList.toggle("wlm-beside", beside);
    body.style.flexDirection = !beside ? "column" : this.position === "left" ? "row-reverse" : "row";
    body.style.flexWrap = beside ? "nowrap" : "wrap";
    if (beside) {
      this.side.style.width = Math.min(room - gridWidth - SIDE_GAP, SIDE_MAX_WIDTH) + "px";
      this.side.style.maxHeight = Math.max(this.gridColumn.offsetHeight, SIDE_MIN_HEIGHT) + "px";
    } else {
      this.side.style.width = Math.min(room, Math.max(this.xSize * block, 280)) + "px";
      this.side.style.maxHeight = "";
    }
  };

  Player.prototype.menu = function (bar, title, items) {
    var self = this;
    if (!this.menuItems) this.menuItems = {};
    var m = el("div", "wlm-menu");
    var button = el("button", "", title);
    var list = el("div", "wlm-items");
    // The menu-button pattern: the button tells whether its menu is open; Down, Enter or Space
    // open it on its first item, Up on its last, and the arrows move through the items.
    var id = "wlm-menu-" + this.menus.length;
    button.id = id + "-button";
    button.setAttribute("aria-haspopup", "menu");
    button.setAttribute("aria-expanded", "false");
    button.setAttribute("aria-controls", id);
    list.id = id;
    list.setAttribute("role", "menu");
    list.setAttribute("aria-labelledby", button.id);
    function entries() { return Array.prototype.filter.call(list.children, function (b) { return !b.disabled; }); }
    function open(focusAt) {
      self.closeMenus();
      m.classList.add("open");
      button.setAttribute("aria-expanded", "true");
      var all = entries();
      if (focusAt !== undefined && all.length) all[focusAt < 0 ? all.length - 1 : 0].focus();
    }
    button.addEventListener("click", function (event) {
      if (m.classList.contains("open")) { self.closeMenus(); return; }
      // A click from the keyboard (Enter or Space) has no pointer detail: it opens on the first item.
      open(event.detail === 0 ? 0 : undefined);
    });
    button.addEventListener("keydown", function (event) {
      if (event.key !== "ArrowDown" && event.key !== "ArrowUp") return;
      open(event.key === "ArrowUp" ? -1 : 0);
      event.preventDefault();
    });
    list.addEventListener("keydown", function (event) {
      var all = entries(), at = all.indexOf(document.activeElement);
      var to = event.key === "ArrowDown" ? at + 1 : event.key === "ArrowUp" ? at - 1 : event.key === "Home" ? 0 : event.key === "End" ? all.length - 1 : null;
      if (event.key === "Tab") { self.closeMenus(); return; }
      if (to === null || !all.length) return;
      all[(to + all.length) % all.length].focus();
      event.preventDefault();
    });
    items.forEach(function (item) {
      if (item.limit === 0) return;
      var b = el("button");
      b.setAttribute("data-action", item.action);
      b.setAttribute("role", "menuitem");
      b.tabIndex = -1;
      var refresh = function () {
        b.textContent = item.title + (item.limit > 0 ? " (" + item.limit + " " + self.texts("RemainingText") + ")" : "");
        b.disabled = item.limit === 0;
      };
      refresh();
      self.menuItems[item.action] = { item: item, refresh: refresh };
      b.addEventListener("click", function () {
        self.closeMenus();
        // A hint or check that changes nothing costs nothing.
        if (item.limit !== 0 && item.run() && item.limit > 0) item.limit--;
        refresh();
        self.save();
        self.focusGrid();
      });
      list.appendChild(b);
    });
    m.appendChild(button);
    m.appendChild(list);
    bar.appendChild(m);
    this.menus.push(m);
  };
  Player.prototype.closeMenus = function () {
    this.menus.forEach(function (m) {
      m.classList.remove("open");
      m.firstChild.setAttribute("aria-expanded", "false");
    });
  };
  // Escape takes the keys from the grid to the menus, whence Tab reaches the rest of the page.
  Player.prototype.leaveGrid = function (event) {
    if (!this.menus.length || this.menus.some(function (m) { return m.classList.contains("open"); })) return;
    this.menus[0].firstChild.focus();
    event.preventDefault();
    event.stopPropagation();
  };
  Player.prototype.focusGrid = function () {
    if (!this.crossword) { this.grid.focus(); return; }
    var cell = this.current || (this.clues[0] && this.clues[0].entries[0]);
    if (cell) this.focusCell(cell);
  };

  Player.prototype.buildWordBank = function (bank) {
    var self = this;
    if (!bank) return;
    var node = el("div", "wlm-bank");
    var taken = [];
    function spelt(c) { return c.cells.map(function (p) { var cell = self.cellAt(p[0], p[1]); return cell ? cell.answer : ""; }).join(""); }
    function letters(s) { return graphemes(wordKey(s)).sort().join(""); }
    function unused(test) { return self.clues.filter(function (c) { return taken.indexOf(c) < 0 && test(c); })[0]; }
    children(bank, "El").forEach(function (e) {
      var word = el("span", "", e.textContent);
      applyFont(word, self.answerFont[0], self.answerFont[1], self.answerFont[2]);
      node.appendChild(word);
      // The bank names answers by their text, which the grid spells along their cells, either
      // way; a scrambled bank by the same letters in another order. Decoys name none.
      var key = wordKey(e.textContent);
      var clue = unused(function (c) { return wordKey(spelt(c)) === key || wordKey(graphemes(spelt(c)).reverse().join("")) === key; }) ||
                 unused(function (c) { return letters(spelt(c)) === letters(e.textContent); });
      if (clue) { taken.push(clue); clue.bankItem = word; }
    });
    this.side.appendChild(node);
  };

  Player.prototype.buildClueLists = function (accordion) {
    var self = this;
    var hidden = !!this.settings("HideClues");
    if (hidden && !this.crossword) return;
    var lists = el("div", "wlm-clues");
    applyFont(lists, this.settings("ClueFont"), this.settings("ClueSize"), this.settings("ClueColor"));
    var groups = this.crossword ? [[this.texts("AcrossText"), function (c) { return c.direction === 0; }], [this.texts("DownText"), function (c) { return c.direction !== 0; }]]
                                : [["", function () { return true; }]];
    this.sections = [];
    this.accordion = accordion && !hidden;
    groups.forEach(function (group, g) {
      var list = el("ol");
      self.clues.filter(group[1]).forEach(function (clue) {
        var item = el("li", "", self.crossword ? undefined : clue.text);
        // The number and its full stop read in the puzzle's direction and the clue in its own,
        // so a clue written the other way round never moves the number or the stop.
        if (self.crossword) {
          item.appendChild(el("span", "wlm-clue-number", clue.number + "."));
          item.appendChild(document.createTextNode(" "));
          item.appendChild(el("bdi", "", clue.text));
        }
        item.addEventListener("click", function () { if (self.crossword) self.selectClue(clue); });
        // A clue takes the focus; Enter or Space moves the keys to its word.
        if (self.crossword) {
          item.tabIndex = 0;
          item.addEventListener("keydown", function (event) {
            if (event.key !== "Enter" && event.key !== " ") return;
            self.selectClue(clue);
            event.preventDefault();
          });
        }
        clue.item = item;
        clue.section = g;
        list.appendChild(item);
      });
      if (hidden) list.style.display = "none";
      if (group[0]) {
        var heading = el("h2", "", group[0]);
        heading.addEventListener("click", function () { self.openSection(g); });
        lists.appendChild(heading);
      }
      self.sections.push(list);
      lists.appendChild(list);
    });
    this.openSection(0);
    this.side.appendChild(lists);
  };
  Player.prototype.openSection = function (index) {
    if (!this.accordion) return;
    this.sections.forEach(function (s, i) { s.classList.toggle("wlm-collapsed", i !== index); });
  };

  // The bonus answer is spelt by letters of the grid; the solver enters it in boxes of its own.
  Player.prototype.buildBonus = function (bonus) {
    var self = this;
    if (!bonus) return;
    var box = el("div", "wlm-bonus");
    var clueText = el("div", "wlm-bonus-text", text(bonus, "ClueText"));
    applyFont(clueText, this.settings("ClueFont"), this.settings("ClueSize"), this.settings("ClueColor"));
    box.appendChild(clueText);
    this.bonus = { bonus: true, direction: -1, text: text(bonus, "ClueText"), cells: positions(bonus), item: clueText, entries: [] };
    if (this.crossword) {
      var boxes = el("div", "wlm-bonus-boxes");
      this.bonus.cells.forEach(function (p, k) {
        var letter = self.cellAt(p[0], p[1]);
        var node = el("div", "wlm-bonus-box");
        var cell = { bonusEntry: true, index: k, answer: letter ? letter.answer : "", node: node, input: self.letterInput("bonus " + (k + 1)) };
        node.appendChild(cell.input);
        boxes.appendChild(node);
        self.bonus.entries.push(cell);
      });
      box.appendChild(boxes);
      clueText.addEventListener("click", function () { self.selectClue(self.bonus); });
    }
    this.side.appendChild(box);
  };

  Player.prototype.toggleAlphabet = function () {
    var self = this;
    if (this.alphabet) {
      this.alphabet.remove();
      this.alphabet = null;
      this.layout();
      return;
    }
    this.alphabet = el("div", "wlm-alphabet");
    if (this.settings("RightToLeftText")) this.alphabet.dir = "rtl";
    this.keyLetters().forEach(function (letter) {
      var key = el("button", "", letter);
      key.setAttribute("data-letter", letter);
      applyFont(key, self.answerFont[0], 0, self.answerFont[2]);
      // The selected cell keeps the keys: a tap on a letter must not take them away.
      key.addEventListener("pointerdown", function (event) { event.preventDefault(); });
      key.addEventListener("mousedown", function (event) { event.preventDefault(); });
      key.addEventListener("click", function () {
        if (!self.current) self.focusGrid();
        if (self.current) self.typeText(self.current, letter);
      });
      self.alphabet.appendChild(key);
    });
    this.gridColumn.appendChild(this.alphabet);
    this.layout();
  };
  // The keys of the on-screen alphabet: the language's alphabet, and every other letter the
  // answers hold (final forms, say, that the alphabet leaves out), each put among the letters it
  // sorts with, so the puzzle can always be finished from the screen.
  Player.prototype.keyLetters = function () {
    var self = this;
    var keys = this.texts("Alphabet").split(" ").filter(Boolean);
    var known = keys.map(function (k) { return self.cased(k); });
    var extra = [];
    Object.keys(this.cells).forEach(function (k) {
      var cell = self.cells[k];
      if (!cell.input || !cell.answer) return;
      var letter = self.cased(cell.answer);
      if (known.indexOf(letter) < 0 && extra.indexOf(letter) < 0) extra.push(letter);
    });
    extra.sort(collator.compare).forEach(function (letter) {
      var at = keys.findIndex(function (k) { return collator.compare(self.cased(k), letter) > 0; });
      keys.splice(at < 0 ? keys.length : at, 0, letter);
    });
    return keys;
  };

  // --- Crossword
  Player.prototype.allEntries = function () {
    var self = this;
    var cells = Object.keys(this.cells).map(function (k) { return self.cells[k]; }).filter(function (c) { return c.input; });
    return this.bonus ? cells.concat(this.bonus.entries) : cells;
  };
  Player.prototype.setupCrossword = function () {
    var self = this;
    this.current = null;
    this.direction = 0;
    // One cell of the grid is in the page's Tab order, the current one: the arrows and Tab move
    // within the grid, Escape and Tab past the last clue leave it.
    this.allEntries().forEach(function (cell, i) {
      var input = cell.input;
      input.tabIndex = i === 0 || cell.bonusEntry ? 0 : -1;
      if (i === 0) self.gridStop = cell;
      input.addEventListener("mousedown", function (event) {
        if (self.current === cell && !cell.bonusEntry) self.direction = 1 - self.direction;
        self.focusCell(cell);
        event.preventDefault();
      });
      input.addEventListener("focus", function () { if (self.current !== cell) self.focusCell(cell); });
      input.addEventListener("keydown", function (event) { self.key(cell, event); });
      // Typed text replaces the cell's letter, whatever it held; the browser never edits it.
      input.addEventListener("beforeinput", function (event) {
        if (event.isComposing || event.inputType === "insertCompositionText") return;
        event.preventDefault();
        if (event.data) self.typeText(cell, event.data);
        else if (event.inputType === "deleteContentBackward") self.backspace(cell);
      });
      // An input method or a dead key composes in the field; its result is typed when it ends.
      input.addEventListener("compositionstart", function () { cell.before = input.value; });
      input.addEventListener("compositionend", function (event) {
        input.value = cell.before || "";
        if (event.data) self.typeText(cell, event.data);
      });
    });
    this.layout();
  };
  Player.prototype.clueFor = function (cell, direction) {
    if (cell.bonusEntry) return this.bonus;
    var self = this;
    var matches = cell.clues.map(function (g) { return self.clues.filter(function (c) { return c.index === g; })[0]; }).filter(Boolean);
    return matches.filter(function (c) { return (c.direction === 0 ? 0 : 1) === direction; })[0] || matches[0] || null;
  };
  Player.prototype.focusCell = function (cell, keepTyped) {
    var self = this;
    if (!keepTyped) this.lastTyped = null;
    // The grid's one stop in the Tab order moves with the cursor.
    if (!cell.bonusEntry) {
      if (this.gridStop && this.gridStop !== cell) this.gridStop.input.tabIndex = -1;
      cell.input.tabIndex = 0;
      this.gridStop = cell;
    }
    this.current = cell;
    var clue = this.clueFor(cell, this.direction);
    if (clue && clue !== this.announced) {
      this.announced = clue;
      this.announce(clue.bonus ? clue.text : this.clueName(clue) + ": " + clue.text);
    }
    if (clue && !clue.bonus) this.direction = clue.direction === 0 ? 0 : 1;
    this.word = clue;
    this.allEntries().forEach(function (c) { c.node.classList.remove("wlm-word", "wlm-current"); });
    this.clues.concat(this.bonus ? [this.bonus] : []).forEach(function (c) { if (c.item) c.item.classList.remove("wlm-active"); });
    if (clue) {
      clue.entries.forEach(function (c) { c.node.classList.add("wlm-word"); });
      if (clue.item) {
        clue.item.classList.add("wlm-active");
        // The active clue stays in view: its list opens, and a list beside the grid scrolls to
        // it (one below the grid would take the grid out of view).
        if (clue.section !== undefined) this.openSection(clue.section);
        if (this.side.parentNode.classList.contains("wlm-beside")) clue.item.scrollIntoView({ block: "nearest" });
      }
    }
    cell.node.classList.add("wlm-current");
    if (document.activeElement !== cell.input) cell.input.focus({ preventScroll: true });
  };
  Player.prototype.selectClue = function (clue) {
    if (!clue.entries.length) return;
    if (!clue.bonus) this.direction = clue.direction === 0 ? 0 : 1;
    this.word = clue;
    this.focusCell(clue.entries[0]);
  };
  Player.prototype.advance = function (cell, step) {
    if (!this.word) return;
    var at = this.word.entries.indexOf(cell);
    var next = at >= 0 ? this.word.entries[at + step] : null;
    if (next) this.focusCell(next, true);
  };
  // Each user-perceived character fills one cell and moves on; a combining mark alone belongs to
  // the letter typed just before it.
  Player.prototype.typeText = function (cell, typed) {
    var self = this;
    graphemes(nfc(typed)).forEach(function (part) {
      if (!part.trim()) return;
      if (isMark(part)) {
        var previous = self.lastTyped;
        if (previous && previous.input.value) previous.input.value = self.cased(previous.input.value + part);
        return;
      }
      var at = self.current || cell;
      at.input.value = self.cased(part);
      at.node.classList.remove("wlm-wrong");
      self.advance(at, 1);
      self.lastTyped = at;
    });
    this.checkSolved();
  };
  Player.prototype.erase = function (cell) {
    cell.input.value = "";
    cell.node.classList.remove("wlm-wrong");
    this.checkSolved();
  };
  // Every Backspace takes away one letter: the cell's own and then a step back, or, from an empty
  // cell, the letter of the cell before, where the cursor then stays.
  Player.prototype.backspace = function (cell) {
    if (cell.input.value) {
      this.erase(cell);
      this.advance(cell, -1);
      return;
    }
    this.advance(cell, -1);
    if (this.current !== cell) this.erase(this.current);
  };
  Player.prototype.key = function (cell, event) {
    var moves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
    if (moves[event.key] && !cell.bonusEntry) {
      var m = moves[event.key];
      this.direction = m[0] ? 0 : 1;
      for (var x = cell.x + m[0], y = cell.y + m[1]; this.cellAt(x, y); x += m[0], y += m[1]) {
        if (this.cellAt(x, y).input) { this.focusCell(this.cellAt(x, y)); break; }
      }
      event.preventDefault();
    } else if (moves[event.key]) {
      this.advance(cell, event.key === "ArrowLeft" || event.key === "ArrowUp" ? -1 : 1);
      event.preventDefault();
    } else if (event.key === "Backspace") {
      this.backspace(cell);
      event.preventDefault();
    } else if (event.key === "Delete") {
      this.erase(cell);
      event.preventDefault();
    } else if (event.key === "Tab") {
      // Tab goes through the clues; past the last one (or before the first) it leaves the grid.
      var index = this.clues.indexOf(this.word);
      var to = index + (event.shiftKey ? -1 : 1);
      if (index < 0 || to < 0 || to >= this.clues.length) return;
      this.selectClue(this.clues[to]);
      event.preventDefault();
    } else if (event.key === "Escape") {
      this.leaveGrid(event);
    }
  };
  Player.prototype.targets = function (scope) {
    if (scope === "letter") return this.current ? [this.current] : [];
    var cells = [];
    (scope === "word" ? (this.word ? [this.word] : []) : this.clues.concat(this.bonus ? [this.bonus] : [])).forEach(function (clue) {
      clue.entries.forEach(function (c) { if (cells.indexOf(c) < 0) cells.push(c); });
    });
    return cells;
  };
  Player.prototype.correct = function (cell) { return nfc(cell.input.value) === this.cased(cell.answer); };

  Player.prototype.hint = function (scope) {
    var self = this;
    if (!this.crossword) return this.wordSearchHint(scope);
    // Only letters that are not right yet are revealed, and only they spend the hint.
    var cells = this.targets(scope).filter(function (c) { return !self.correct(c); });
    if (!cells.length) return false;
    cells.forEach(function (c) { c.input.value = self.cased(c.answer); c.node.classList.remove("wlm-wrong"); });
    this.revealed += cells.length;
    this.checkSolved();
    return true;
  };
  Player.prototype.check = function (scope) {
    var self = this;
    var cells = this.targets(scope);
    if (!cells.length) return false;
    cells.forEach(function (c) { c.node.classList.toggle("wlm-wrong", !!c.input.value && !self.correct(c)); });
    this.checks++;
    this.save();
    return true;
  };
  Player.prototype.incomplete = function () {
    var self = this;
    if (!this.crossword) {
      if (!this.clues.length) return 0;
      return Math.round(100 * this.clues.filter(function (c) { return !c.found; }).length / this.clues.length);
    }
    var cells = this.allEntries();
    if (!cells.length) return 0;
    return Math.round(100 * cells.filter(function (c) { return !self.correct(c); }).length / cells.length);
  };
  Player.prototype.checkSolved = function () {
    var solved = this.incomplete() === 0;
    this.solved = solved;
    this.runClock();
    this.message.textContent = solved ? this.texts("CongratulationsText") + (this.timer ? "\n" + clockText(this.elapsed()) : "") : "";
    this.save();
    return solved;
  };
  Player.prototype.restart = function () {
    var self = this;
    (this.crossword ? this.allEntries() : Object.keys(this.cells).map(function (k) { return self.cells[k]; })).forEach(function (c) {
      if (c.input) c.input.value = "";
      c.node.classList.remove("wlm-wrong", "wlm-found", "wlm-hint", "wlm-marking");
      c.node.removeAttribute("aria-selected");
    });
    this.view.querySelectorAll(".wlm-found-word .wlm-sr").forEach(function (s) { s.remove(); });
    this.clues.forEach(function (c) {
      c.found = false;
      c.hinted = 0;
      if (c.item) c.item.classList.remove("wlm-found-word");
      if (c.bankItem) c.bankItem.classList.remove("wlm-found-word");
    });
    if (this.clearAnchor) this.clearAnchor();
    this.message.textContent = "";
    this.solved = false;
    this.revealed = this.checks = 0;
    this.clockElapsed = 0;
    this.clockSince = null;
    this.runClock();
    this.forget();
  };

  // --- Progress
  // The solver's letters, found words, checks, hints left and time stay in this browser under
  // the puzzle's identity: its data file's name and a hash of its solution, so that a new puzzle
  // under an old name starts empty. Nothing of it leaves the browser, but to a learning platform
  // that launched the page.
  function hash(s) {
    var h = 0x811c9dc5;
    for (var i = 0; i < s.length; i++) h = Math.imul(h ^ s.charCodeAt(i), 0x01000193) >>> 0;
    return ("0000000" + h.toString(16)).slice(-8);
  }
  function clockText(ms) {
    var seconds = Math.floor(ms / 1000), h = Math.floor(seconds / 3600), m = Math.floor(seconds / 60) % 60, sec = seconds % 60;
    var two = function (n) { return (n < 10 ? "0" : "") + n; };
    return (h ? h + ":" + two(m) : m) + ":" + two(sec);
  }
  function storage() {
    try { return window.localStorage || null; } catch (e) { return null; }
  }
  Player.prototype.identity = function (dataName) {
    var self = this;
    var solution = Object.keys(this.cells).map(function (k) { return k + "=" + self.cells[k].answer; }).join(";") + "|" +
                   this.clues.map(function (c) { return c.index + ":" + c.direction + ":" + c.cells.join(" "); }).join(";");
    return "wlm-live:" + dataName + ":" + hash(solution);
  };
  Player.prototype.startProgress = function (dataName) {
    var self = this;
    this.storeKey = this.identity(dataName || "");
    this.revealed = this.checks = 0;
    this.clockElapsed = 0;
    this.clockSince = null;
    this.lms = root.hasAttribute("data-scorm") ? findLMS() : null;
    var saved = null;
    try {
      var stored = this.lms ? this.lms.get("suspend") : (storage() && storage().getItem(this.storeKey));
      saved = stored ? JSON.parse(stored) : null;
    } catch (e) { saved = null; }
    if (saved) this.restore(saved);
    this.loaded = true;
    this.runClock();
    this.checkSolved();
    document.addEventListener("visibilitychange", function () { self.runClock(); self.save(); });
    window.addEventListener("pagehide", function () { self.runClock(true); self.save(); if (self.lms) self.lms.finish(self); });
    if (this.timer) setInterval(function () { self.timer.textContent = clockText(self.elapsed()); }, 250);
    if (this.timer) this.timer.textContent = clockText(this.elapsed());
    if (this.lms) this.lms.start();
  };
  // The clock runs while the page is seen and the puzzle is not solved.
  Player.prototype.runClock = function (stop) {
    var run = !stop && this.loaded && !this.solved && document.visibilityState !== "hidden";
    var now = performance.now();
    if (run && this.clockSince === null) this.clockSince = now;
    if (!run && this.clockSince !== null) {
      this.clockElapsed += now - this.clockSince;
      this.clockSince = null;
    }
  };
  Player.prototype.elapsed = function () {
    return (this.clockElapsed || 0) + (this.clockSince !== null && this.clockSince !== undefined ? performance.now() - this.clockSince : 0);
  };
  Player.prototype.progress = function () {
    var self = this;
    var limits = {};
    Object.keys(this.menuItems || {}).forEach(function (a) { if (self.menuItems[a].item.limit >= 0) limits[a] = self.menuItems[a].item.limit; });
    var state = { time: Math.round(this.elapsed()), revealed: this.revealed, checks: this.checks, limits: limits };
    if (this.crossword) {
      var cells = this.allEntries();
      state.letters = cells.map(function (c) { return c.input.value; });
      state.wrong = cells.map(function (c, i) { return c.node.classList.contains("wlm-wrong") ? i : -1; }).filter(function (i) { return i >= 0; });
    } else {
      state.found = this.clues.map(function (c, i) { return c.found ? i : -1; }).filter(function (i) { return i >= 0; });
      state.hinted = this.clues.map(function (c) { return c.hinted; });
    }
    return state;
  };
  Player.prototype.restore = function (state) {
    var self = this;
    this.restoring = true;
    if (this.crossword) {
      var cells = this.allEntries();
      (state.letters || []).forEach(function (v, i) { if (cells[i] && typeof v === "string") cells[i].input.value = v; });
      (state.wrong || []).forEach(function (i) { if (cells[i]) cells[i].node.classList.add("wlm-wrong"); });
    } else {
      (state.hinted || []).forEach(function (n, i) {
        var clue = self.clues[i];
        if (!clue) return;
        clue.hinted = Math.min(num(n, 0), clue.cells.length);
        clue.cells.slice(0, clue.hinted).forEach(function (p) { var c = self.cellAt(p[0], p[1]); if (c) c.node.classList.add("wlm-hint"); });
      });
      (state.found || []).forEach(function (i) { if (self.clues[i] && !self.clues[i].found) self.found(self.clues[i]); });
    }
    Object.keys(state.limits || {}).forEach(function (a) {
      var entry = self.menuItems && self.menuItems[a];
      if (entry && entry.item.limit >= 0) { entry.item.limit = Math.min(entry.item.limit, num(state.limits[a], entry.item.limit)); entry.refresh(); }
    });
    this.revealed = +state.revealed || 0;
    this.checks = num(state.checks, 0);
    this.clockElapsed = Math.max(0, +state.time || 0);
    this.restoring = false;
  };
  Player.prototype.save = function () {
    if (!this.loaded || this.restoring) return;
    var text = JSON.stringify(this.progress());
    if (this.lms) { this.lms.report(this, text); return; }
    try { if (storage()) storage().setItem(this.storeKey, text); } catch (e) { /* a full or closed store keeps nothing */ }
  };
  Player.prototype.forget = function () {
    try { if (storage()) storage().removeItem(this.storeKey); } catch (e) { /* nothing was kept */ }
    this.save();
  };
  // Out of 100: what the solver found alone, less five for each check after the first.
  Player.prototype.score = function () {
    var total = this.crossword ? this.allEntries().length : this.clues.length;
    if (!total) return 100;
    var own = Math.max(0, total - this.revealed) / total;
    var score = Math.floor(100 * own) - 5 * Math.max(0, this.checks - 1);
    return Math.max(0, Math.min(100, this.revealed > 0 ? Math.min(score, 99) : score));
  };

  // --- A learning platform's run-time (SCORM 1.2, or 2004), found the standard way: an API object
  // in a parent frame, or in the window that opened this one or its parents.
  function findLMS() {
    function search(start, name) {
      for (var w = start, depth = 0; w && depth < 8; depth++) {
        try { if (w[name]) return w[name]; } catch (e) { return null; }
        if (w.parent === w) break;
        w = w.parent;
      }
      return null;
    }
    function find(name) {
      return search(window, name) || (window.opener ? search(window.opener, name) : null);
    }
    var api2004 = find("API_1484_11");
    var api12 = api2004 ? null : find("API");
    if (!api2004 && !api12) return null;
    function pad(n) { return (n < 10 ? "0" : "") + n; }
    var started = performance.now();
    var finished = false;
    var lms = {
      get: function (what) {
        if (api2004) return what === "suspend" ? api2004.GetValue("cmi.suspend_data") : "";
        return what === "suspend" ? api12.LMSGetValue("cmi.suspend_data") : "";
      },
      set: function (name12, name2004, value) {
        if (api2004 && name2004) api2004.SetValue(name2004, String(value));
        if (api12 && name12) api12.LMSSetValue(name12, String(value));
      },
      commit: function () { if (api2004) api2004.Commit(""); else api12.LMSCommit(""); },
      start: function () {
        if (api12 && api12.LMSGetValue("cmi.core.lesson_status") === "not attempted") api12.LMSSetValue("cmi.core.lesson_status", "incomplete");
        if (api2004 && api2004.GetValue("cmi.completion_status") !== "completed") api2004.SetValue("cmi.completion_status", "incomplete");
        lms.set("cmi.core.exit", "cmi.exit", "suspend");
        lms.commit();
      },
      report: function (player, text) {
        if (finished) return;
        lms.set("cmi.core.score.min", "cmi.score.min", 0);
        lms.set("cmi.core.score.max", "cmi.score.max", 100);
        lms.set("cmi.suspend_data", "cmi.suspend_data", text);
        if (player.solved) {
          var score = player.score();
          lms.set("cmi.core.score.raw", "cmi.score.raw", score);
          lms.set(null, "cmi.score.scaled", score / 100);
          lms.set("cmi.core.lesson_status", "cmi.completion_status", "completed");
          lms.set(null, "cmi.success_status", "passed");
        }
        lms.session();
        lms.commit();
      },
      session: function () {
        var seconds = (performance.now() - started) / 1000;
        var h = Math.floor(seconds / 3600), m = Math.floor(seconds / 60) % 60, sec = seconds % 60;
        lms.set("cmi.core.session_time", null, pad(h) + ":" + pad(m) + ":" + pad(Math.floor(sec)) + "." + pad(Math.floor((sec % 1) * 100)));
        lms.set(null, "cmi.session_time", "PT" + h + "H" + m + "M" + sec.toFixed(2) + "S");
      },
      finish: function () {
        if (finished) return;
        lms.session();
        lms.commit();
        finished = true;
        if (api2004) api2004.Terminate(""); else api12.LMSFinish("");
      }
    };
    if (api2004) api2004.Initialize(""); else api12.LMSInitialize("");
    return lms;
  }

  // --- Word search
  Player.prototype.setupWordSearch = function () {
    var self = this;
    // A drag marks the straight line it is aimed along: the stroke from the press to the pointer
    // turned to the nearest of the grid's eight directions, up to the cell of that line nearest
    // the pointer, or up to the line's last letter when the pointer is beyond it. So a hand's few
    // pixels to the side, a release past an edge or a corner, and a fast drag the browser samples
    // only once or twice all mark the word the stroke follows.
    var start = null, press = null, anchor = null, marked = [];
    var grid = this.grid;
    grid.tabIndex = 0;
    function pointOf(event) {
      var box = grid.getBoundingClientRect();
      return { x: event.clientX - box.left, y: event.clientY - box.top };
    }
    function cellUnder(p) {
      var block = self.block;
      // The grid's box holds the line that closes it, a pixel beyond the last cells.
      if (p.x < 0 || p.y < 0 || p.x > self.xSize * block + 1 || p.y > self.ySize * block + 1) return null;
      return self.cellAt(Math.min(Math.floor(p.x / block), self.xSize - 1), Math.min(Math.floor(p.y / block), self.ySize - 1)) || null;
    }
    function aimedEnd(to) {
      var dx = to.x - press.x, dy = to.y - press.y;
      if (!dx && !dy) return start;
      var turn = Math.round(Math.atan2(dy, dx) / (Math.PI / 4)) * Math.PI / 4;
      var sx = Math.round(Math.cos(turn)), sy = Math.round(Math.sin(turn)), block = self.block;
      var along = ((to.x - (start.x + 0.5) * block) * sx + (to.y - (start.y + 0.5) * block) * sy) / (sx * sx + sy * sy);
      var steps = Math.round(along / block), end = start;
      for (var i = 1; i <= steps; i++) {
        var next = self.cellAt(start.x + sx * i, start.y + sy * i);
        // A shaped grid ends where its letters do.
        if (!next || !next.node.textContent.trim()) break;
        end = next;
      }
      return end;
    }
    function line(a, b) {
      var dx = b.x - a.x, dy = b.y - a.y;
      if (dx && dy && Math.abs(dx) !== Math.abs(dy)) return null;
      var steps = Math.max(Math.abs(dx), Math.abs(dy));
      var sx = Math.sign(dx), sy = Math.sign(dy), cells = [];
      for (var i = 0; i <= steps; i++) cells.push([a.x + sx * i, a.y + sy * i]);
      return cells;
    }
    function show(cells) {
      marked.forEach(function (c) { c.node.classList.remove("wlm-marking"); });
      marked = [];
      (cells || []).forEach(function (p) { var c = self.cellAt(p[0], p[1]); if (c) { c.node.classList.add("wlm-marking"); marked.push(c); } });
    }
    this.clearAnchor = function () { anchor = null; show(null); };
    // A word is marked from its first letter to its last: dragged, or the two tapped (or chosen
    // with Space or Enter) one after the other.
    function moveCursor(cell) {
      if (self.cursor) self.cursor.node.classList.remove("wlm-cursor");
      self.cursor = cell;
      if (cell) cell.node.classList.add("wlm-cursor");
      if (cell) grid.setAttribute("aria-activedescendant", cell.node.id);
    }
    function choose(cell) {
      moveCursor(cell);
      if (anchor && anchor !== cell) {
        var cells = line(anchor, cell);
        anchor = null;
        show(null);
        if (cells) self.markWord(cells);
      } else if (anchor === cell) {
        // The same cell twice is a word of one letter, where there is one.
        self.clearAnchor();
        self.markWord([[cell.x, cell.y]]);
      } else {
        anchor = cell;
        show([[cell.x, cell.y]]);
      }
    }
    grid.addEventListener("pointerdown", function (event) {
      press = pointOf(event);
      start = cellUnder(press);
      if (start && grid.setPointerCapture) grid.setPointerCapture(event.pointerId);
      event.preventDefault();
      grid.focus({ preventScroll: true });
    });
    grid.addEventListener("pointermove", function (event) {
      if (!start) return;
      var end = aimedEnd(pointOf(event));
      if (end !== start) show(line(start, end));
    });
    grid.addEventListener("pointerup", function (event) {
      if (!start) return;
      var end = aimedEnd(pointOf(event));
      var from = start;
      start = null;
      if (end !== from) {
        anchor = null;
        var cells = line(from, end);
        show(null);
        if (cells) self.markWord(cells);
      } else {
        choose(from);
      }
    });
    grid.addEventListener("pointercancel", function () { start = null; show(anchor ? [[anchor.x, anchor.y]] : null); });
    this.cursor = this.cellAt(0, 0);
    grid.addEventListener("focus", function () { moveCursor(self.cursor); });
    grid.addEventListener("keydown", function (event) {
      var moves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
      if (moves[event.key] && self.cursor) {
        var next = self.cellAt(self.cursor.x + moves[event.key][0], self.cursor.y + moves[event.key][1]);
        if (next) moveCursor(next);
      } else if ((event.key === " " || event.key === "Enter") && self.cursor) {
        choose(self.cursor);
      } else if (event.key === "Escape") {
        self.leaveGrid(event);
        return;
      } else {
        return;
      }
      event.preventDefault();
    });
    this.layout();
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
    clue.cells.forEach(function (p) {
      var c = self.cellAt(p[0], p[1]);
      if (c) { c.node.classList.add("wlm-found"); c.node.setAttribute("aria-selected", "true"); }
    });
    [clue.item, clue.bankItem].forEach(function (item) {
      if (!item) return;
      item.classList.add("wlm-found-word");
      if (!item.querySelector(".wlm-sr")) item.appendChild(el("span", "wlm-sr", " (found)"));
    });
    if (!this.restoring) this.announce("Found: " + (clue.bankItem ? clue.bankItem.firstChild.textContent : clue.text));
    this.checkSolved();
  };
  // Letter hints go on through the letters of the first unfound word, then the next word's.
  Player.prototype.wordSearchHint = function (scope) {
    var self = this;
    var open = this.clues.filter(function (c) { return !c.found; });
    if (scope === "letter") {
      var clue = open.filter(function (c) { return c.hinted < c.cells.length; })[0];
      if (!clue) return false;
      var p = clue.cells[clue.hinted++];
      var cell = this.cellAt(p[0], p[1]);
      if (cell) cell.node.classList.add("wlm-hint");
      this.revealed += 1 / clue.cells.length;
      this.save();
      return true;
    }
    if (!open.length) return false;
    (scope === "word" ? [open[0]] : open).forEach(function (c) { self.revealed += 1 - c.hinted / Math.max(1, c.cells.length); self.found(c); });
    return true;
  };

  // --- Submit
  Player.prototype.submit = function () {
    var self = this;
    var missing = this.incomplete();
    if (missing > 0) {
      // The stored warning ends in a stray " +"; the solver reads the sentence without it.
      var warning = this.texts("SubmitEarlyWarningText").replace(/\s*\+\s*$/, "");
      var box = el("div", "wlm-dialog", warning.split("[PERCENT_INCOMPLETE]").join(String(missing)));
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

  load(function (doc, dataAddress, dataName) {
    var player = new Player(doc, dataAddress, dataName);
    var fallback = document.getElementById("wlm-live-fallback");
    if (fallback) fallback.style.display = "none";
    root.appendChild(player.view);
    player.layout();
    window.wlmLivePlayer = player;
  });
})();
