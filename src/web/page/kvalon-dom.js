// Квалон's page: the DOM nodes that the views of kvalon.wasm draw on
// (src/web/Dom.cpp calls KvDom), and the user's input handed back to those
// views. Nothing here computes or decides: every value, text and choice is
// the models'.
'use strict';

// The program's start and its first frame, for whoever measures the page.
var Module = { onRuntimeInitialized: () => performance.mark('kvalon-run') };

var KvDom = (function () {
  // Node kinds, in the order of dom::Kind.
  const MAIN = 0, DIALOG = 1, CLIENT = 2, MENUBAR = 3, EDIT = 4, LABEL = 5, GROUP = 6,
    COMBO = 7, LIST = 8, BUTTON = 9, LINK = 10, MEMO = 11, TABS = 12;
  const STORAGE_KEY = 'kvalon:/save.ft';
  // Set in sessionStorage by a reload that shows the address's tab again.
  const FOLLOW_ADDRESS = 'kvalon:follow-address';
  const nodes = [document.getElementById('kv-page')];
  const kinds = [-1];
  const cutWaiting = new Set();
  let mainWindow = null;
  let focusBeforeDialog = null;
  // Nothing reads the layout of a page half built (before ready).
  let built = false, focusWaiting = 0;

  // The calls after which what is shown, and so the page's address, may
  // have changed.
  const changing = new Set(['kv_edit', 'kv_paste', 'kv_pick', 'kv_tab', 'kv_settings_elsewhere',
                            'kv_address_open']);
  let addressWaiting = false;
  // The page's own texts in the language in use; the program hands them
  // over (texts()) at start and after every switch.
  const pageText = {
    close: 'Закрыть', copied: 'Скопировано: ', update: 'Доступна новая версия — обновить',
    download: 'Скачать save.ft', open: 'Открыть save.ft…',
  };

  function call(name, returns, types, args) {
    const result = Module.ccall(name, returns, types, args);
    if (changing.has(name) && !addressWaiting) {
      addressWaiting = true;
      setTimeout(() => { if (addressWaiting) showAddress(); });  // after the results are shown
    }
    return result;
  }

  // The address says what the chosen tab shows («#pressure=2.5&unit=бар»),
  // so a link to it opens the page on the same value; the history is not
  // lengthened.
  function showAddress() {
    addressWaiting = false;
    const lines = Module.ccall('kv_address', 'string', [], []);
    const params = new URLSearchParams();
    for (const line of lines.split('\n')) {
      const tab = line.indexOf('\t');
      if (tab > 0) params.append(line.slice(0, tab), line.slice(tab + 1));
    }
    const hash = params.size ? `#${params}` : '';
    if (hash !== location.hash)
      history.replaceState(history.state, '', hash || location.pathname + location.search);
  }
  function idOf(el) { return nodes.indexOf(el); }

  // Bytes (a string of char codes 0-255, or a Uint8Array) into the
  // program's memory for one call.
  function withBytes(bytes, use) {
    const size = bytes.length;
    const at = Module._malloc(size + 1);
    try {
      if (typeof bytes === 'string') {
        for (let i = 0; i < size; i++) Module.HEAPU8[at + i] = bytes.charCodeAt(i) & 255;
      } else {
        Module.HEAPU8.set(bytes, at);
      }
      return use(at, size);
    } finally {
      Module._free(at);
    }
  }

  function make(tag, className, role) {
    const el = document.createElement(tag);
    el.className = className;
    if (role) el.setAttribute('role', role);
    return el;
  }

  function element(kind) {
    switch (kind) {
      case MAIN: {
        const el = make('div', 'kv-window kv-main', 'main');
        el.id = 'kv-main';
        return el;
      }
      case DIALOG: {
        const el = make('div', 'kv-window kv-dialog', 'dialog');
        el.hidden = true;
        const bar = make('div', 'kv-caption');
        const title = make('span', 'kv-title');
        const close = make('button', 'kv-close');
        close.type = 'button';
        close.setAttribute('aria-label', pageText.close);
        close.textContent = '×';
        close.addEventListener('click', () => call('kv_close', null, ['number'], [idOf(el)]));
        el.addEventListener('keydown', (e) => {
          if (e.key === 'Escape') call('kv_close', null, ['number'], [idOf(el)]);
          else if (e.key === 'Tab') keepFocusIn(el, e);
        });
        bar.append(title, close);
        el.append(bar);
        return el;
      }
      case CLIENT: return make('div', 'kv-client');
      case MENUBAR: return make('div', 'kv-menubar', 'menubar');
      case EDIT: return editField();
      case LABEL: return make('span', 'kv-label');
      case GROUP: {
        const el = make('div', 'kv-group', 'group');
        const legend = make('span', 'kv-legend');
        legend.setAttribute('aria-hidden', 'true');
        el.append(legend);
        return el;
      }
      case COMBO:
      case LIST: {
        const el = make('select', kind === COMBO ? 'kv-combo' : 'kv-list');
        if (kind === LIST) el.size = 2;
        el.addEventListener('change', () =>
          call('kv_pick', null, ['number', 'number'], [idOf(el), el.selectedIndex]));
        return el;
      }
      case BUTTON:
      case LINK: {
        const el = make('button', kind === BUTTON ? 'kv-button' : 'kv-link');
        el.type = 'button';
        el.addEventListener('click', () => call('kv_click', null, ['number'], [idOf(el)]));
        return el;
      }
      case MEMO: {
        const el = make('textarea', 'kv-memo');
        el.readOnly = true;
        return el;
      }
      case TABS: {
        const el = make('div', 'kv-tabs', 'tablist');
        el.addEventListener('keydown', (e) => tabKey(el, e));
        return el;
      }
    }
    return document.createElement('div');
  }

  // Tab and Shift+Tab go round the controls of an open text window, as in
  // a window of its own: the keyboard stays in it until it is closed.
  function keepFocusIn(dialog, e) {
    const stops = Array.from(dialog.querySelectorAll('button, textarea, input, select'))
      .filter((el) => !el.disabled && el.tabIndex >= 0 && el.checkVisibility());
    if (stops.length === 0) return;
    const at = stops.indexOf(document.activeElement);
    const next = e.shiftKey ? (at <= 0 ? stops.length - 1 : at - 1)
                            : (at < 0 || at === stops.length - 1 ? 0 : at + 1);
    stops[next].focus();
    e.preventDefault();
  }

  function editField() {
    const el = make('input', 'kv-edit');
    el.type = 'text';
    el.spellcheck = false;
    el.autocomplete = 'off';
    el.addEventListener('input', () =>
      call('kv_edit', null, ['number', 'string', 'number'], [idOf(el), el.value, el.selectionStart]));
    el.addEventListener('paste', (e) => {
      e.preventDefault();
      const text = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
      call('kv_paste', null, ['number', 'string', 'number', 'number'],
        [idOf(el), text, el.selectionStart, el.selectionEnd - el.selectionStart]);
    });
    const copy = (e, cut) => {
      const text = call('kv_copy', 'string', ['number', 'number', 'number'],
        [idOf(el), el.selectionStart, el.selectionEnd - el.selectionStart]);
      e.preventDefault();
      if (text && e.clipboardData) e.clipboardData.setData('text/plain', text);
      if (cut && text && !el.readOnly) {
        const start = el.selectionStart;
        el.setRangeText('', start, el.selectionEnd, 'start');
        call('kv_edit', null, ['number', 'string', 'number'], [idOf(el), el.value, start]);
      }
    };
    el.addEventListener('copy', (e) => copy(e, false));
    el.addEventListener('cut', (e) => copy(e, true));
    touchResult(el);
    el.addEventListener('dblclick', (e) => {
      const span = call('kv_word', 'number', ['number', 'number'], [idOf(el), el.selectionStart]);
      if (span < 0) return;
      e.preventDefault();
      const start = Math.floor(span / 65536);
      el.setSelectionRange(start, start + span % 65536);
    });
    return el;
  }

  // Whether the page has the layout for the finger (kvalon.css decides).
  function narrow() {
    const style = getComputedStyle(document.documentElement);
    return style.getPropertyValue('--kv-narrow').trim() === '1';
  }

  // A brief word at the foot of the screen, gone after `time` ms.
  let toastTimer = 0;
  function toast(text, time) {
    let box = document.getElementById('kv-toast');
    if (!box) {
      box = make('div', 'kv-toast', 'status');
      box.id = 'kv-toast';
      document.body.append(box);
    }
    box.textContent = text;
    box.hidden = false;
    clearTimeout(toastTimer);
    toastTimer = setTimeout(() => { box.hidden = true; }, time);
  }

  // The clipboard's own call, else the older copy of a selection.
  function toClipboard(text, field) {
    const bySelection = () => {
      const start = field.selectionStart, end = field.selectionEnd;
      field.setSelectionRange(0, field.value.length);
      const done = document.execCommand('copy');
      field.setSelectionRange(start, end);
      return done;
    };
    if (!navigator.clipboard || !window.isSecureContext) return Promise.resolve(bySelection());
    return navigator.clipboard.writeText(text).then(() => true, bySelection);
  }

  // A result field in the layout for the finger: a tap copies its whole
  // number, as the desktop's copy gives it, and says so; a long press shows
  // the whole text with the field's name.
  function touchResult(el) {
    let pressTimer = 0, pressed = false;
    const whole = () => call('kv_copy', 'string', ['number', 'number', 'number'],
      [idOf(el), 0, el.value.length]) || el.value;
    el.addEventListener('click', () => {
      if (pressed) { pressed = false; return; }
      if (!el.readOnly || !narrow() || el.value === '') return;
      const text = whole();
      toClipboard(text, el).then((done) => {
        toast(done ? `${pageText.copied}${text}` : text, done ? 1500 : 3000);
      });
    });
    el.addEventListener('pointerdown', (e) => {
      pressed = false;
      if (!el.readOnly || e.pointerType === 'mouse') return;
      clearTimeout(pressTimer);
      pressTimer = setTimeout(() => {
        pressed = true;
        const name = el.getAttribute('aria-label');
        toast(name ? `${name}: ${el.value}` : el.value, 4000);
      }, 500);
    });
    const stop = () => clearTimeout(pressTimer);
    el.addEventListener('pointerup', stop);
    el.addEventListener('pointercancel', stop);
    el.addEventListener('pointerleave', stop);
    el.addEventListener('contextmenu', (e) => { if (pressed && el.readOnly) e.preventDefault(); });
  }

  // Arrow keys, Home and End on the tab strip choose a tab and keep the
  // focus on it; Enter and Space go on to its value field.
  function tabKey(strip, e) {
    const tabs = Array.from(strip.children);
    const at = tabs.indexOf(document.activeElement);
    if (at < 0) return;
    let to = -1;
    switch (e.key) {
      case 'ArrowRight': case 'ArrowDown': to = (at + 1) % tabs.length; break;
      case 'ArrowLeft': case 'ArrowUp': to = (at + tabs.length - 1) % tabs.length; break;
      case 'Home': to = 0; break;
      case 'End': to = tabs.length - 1; break;
      case 'Enter': case ' ':
        e.preventDefault();
        call('kv_tab', null, ['number', 'number', 'number'], [idOf(strip), at, 0]);
        return;
      default: return;
    }
    e.preventDefault();
    call('kv_tab', null, ['number', 'number', 'number'], [idOf(strip), to, 1]);
    tabs[to].focus();
  }

  // The calculator's keys: the button the program says a key presses.
  function calculatorKey(panel, e) {
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    const node = call('kv_calculator_key', 'number', ['number', 'string'], [idOf(panel), e.key]);
    const button = node ? nodes[node] : null;
    if (!button) return;
    e.preventDefault();
    button.click();
    button.classList.add('kv-pressed');
    setTimeout(() => button.classList.remove('kv-pressed'), 120);
  }

  // How much of a closed drop-down list's width its arrow and margins take
  // from the chosen item, as chromium draws it.
  const COMBO_ARROW_ROOM = 22;
  const measurer = document.createElement('canvas').getContext('2d');

  // Whether a node's text is wider than its room.
  function textCut(el, kind) {
    if (kind !== COMBO) return el.scrollWidth > el.clientWidth;
    const item = el.options[el.selectedIndex];
    if (!item) return false;
    measurer.font = getComputedStyle(el).font;
    return measurer.measureText(item.text).width > el.clientWidth - COMBO_ARROW_ROOM;
  }
  // Measured with the next frame's layout, which a change needs anyway.
  function measureCut(node) {
    if (cutWaiting.size === 0) requestAnimationFrame(measureCuts);
    cutWaiting.add(node);
  }

  // Whether each changed field's, label's or list's text is wider than its
  // room: a cut text shows its ellipsis, and the model makes the whole text
  // its tip.
  function measureCuts() {
    const waiting = Array.from(cutWaiting);
    cutWaiting.clear();
    const cuts = waiting.map((id) => nodes[id] && textCut(nodes[id], kinds[id]));
    waiting.forEach((id, i) => {
      if (nodes[id]) call('kv_cut', null, ['number', 'number'], [id, cuts[i] ? 1 : 0]);
    });
  }

  // The windows fit the width of the screen: drawn smaller on a phone,
  // as the desktop lays them out. Every size is read (and `read` called)
  // before anything is written, so the page is laid out once.
  function fit(read) {
    if (!built) return;
    const isNarrow = narrow(), room = document.documentElement.clientWidth - 8;
    const sizes = Array.from(document.querySelectorAll('.kv-window'),
      (win) => [win, parseFloat(win.style.width) || win.offsetWidth, win.offsetHeight]);
    if (read) read();
    for (const [win, width, height] of sizes) {
      const scale = Math.min(1, room / width);
      if ((win.style.getPropertyValue('--kv-scale') || '1') !== String(scale))
        win.style.setProperty('--kv-scale', String(scale));
      if (win === mainWindow) {
        const page = nodes[0];
        page.style.height = Math.ceil(height * scale) + 'px';
        page.style.width = Math.ceil(width * scale) + 'px';
        notice.style.maxWidth = page.style.width;
      }
    }
    placeChoosers(isNarrow);
  }

  // In the layout for the finger the main window reads from the top: a
  // group that only chooses (every control of it a list, as the further
  // tab's list of quantities) stands above the results it changes, right
  // after the value and its unit, and Tab goes the same way. The wide
  // layout keeps the window's order.
  let clientOrder = null;  // the window's order of the main client's nodes
  let choosersMoved = false;
  function placeChoosers(isNarrow = built && narrow()) {
    const client = mainWindow && mainWindow.querySelector(':scope > .kv-client');
    if (!built || !client || !clientOrder) return;
    if (!isNarrow && !choosersMoved) return;
    const focused = document.activeElement;
    putInOrder(client, clientOrder);
    choosersMoved = false;
    if (isNarrow) {
      const groups = [...client.children].filter((e) => e.classList.contains('kv-group'));
      const chooses = (group) => {
        const controls = [...group.children].filter((e) => !e.classList.contains('kv-legend'));
        return controls.length > 0 && controls.every((e) => e.matches('.kv-combo, .kv-list'));
      };
      const results = groups.find((g) => !chooses(g) && g.querySelector('input[readonly]'));
      for (const group of groups) {
        if (!results || !chooses(group) || groups.indexOf(group) < groups.indexOf(results)) continue;
        client.insertBefore(group, results);
        choosersMoved = true;
      }
    }
    // A node taken out and put back loses the focus: it stays where it was.
    if (focused && document.activeElement !== focused && client.contains(focused))
      focused.focus({preventScroll: true});
  }

  // A strip that scrolls (the layout for the finger) shows the chosen tab.
  function showChosenTab(strip) {
    const tab = strip.querySelector('[tabindex="0"]');
    if (!tab || strip.scrollWidth <= strip.clientWidth) return;
    const room = strip.getBoundingClientRect(), at = tab.getBoundingClientRect();
    if (at.left < room.left) strip.scrollLeft -= Math.ceil(room.left - at.left);
    else if (at.right > room.right) strip.scrollLeft += Math.ceil(at.right - room.right);
  }

  // `children` last in `holder`, in this order; a node already in its place
  // stays put (a node moved loses its scroll position).
  function putInOrder(holder, children) {
    let next = null;
    for (let i = children.length - 1; i >= 0; --i) {
      const el = children[i];
      if (next ? el.nextSibling !== next : el !== holder.lastChild) holder.insertBefore(el, next);
      next = el;
    }
  }

  function download() {
    const sizeAt = Module._malloc(4);
    let bytes;
    try {
      const at = call('kv_settings_bytes', 'number', ['number'], [sizeAt]);
      const size = Module.HEAP32[sizeAt >> 2];
      bytes = Module.HEAPU8.slice(at, at + size);
    } finally {
      Module._free(sizeAt);
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = 'save.ft';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  async function load(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const refusal = withBytes(bytes, (at, size) =>
      call('kv_settings_load', 'string', ['number', 'number'], [at, size]));
    if (refusal) {
      window.alert(refusal);
    } else {
      // The page starts again on the file (a reload does not follow its
      // address); the address of what was shown is not brought up to date.
      addressWaiting = false;
      location.reload();
    }
  }

  // The notice of settings not stored; its button downloads them.
  const notice = document.getElementById('kv-notice');
  notice.querySelector('button').addEventListener('click', download);

  const loader = document.getElementById('kv-load');
  loader.addEventListener('change', () => {
    const file = loader.files && loader.files[0];
    loader.value = '';
    if (file) load(file);
  });

  // A link pasted over the page's address: the program shows what it names.
  window.addEventListener('hashchange', () => {
    if (Module.calledRun) call('kv_address_open', null, [], []);
  });

  window.addEventListener('storage', (e) => {
    if (e.key !== STORAGE_KEY || e.storageArea !== window.localStorage || !Module.calledRun) return;
    const before = e.oldValue || '', after = e.newValue || '';
    withBytes(before, (beforeAt, beforeSize) => withBytes(after, (afterAt, afterSize) =>
      call('kv_settings_elsewhere', null, ['number', 'number', 'number', 'number'],
        [beforeAt, beforeSize, afterAt, afterSize])));
  });

  // A change of the settings is stored after the frame that shows it
  // (storeLater), or at once when the page is hidden or goes away.
  let storeWaiting = false;
  function storeSettings() {
    if (!storeWaiting) return;
    storeWaiting = false;
    call('kv_settings_store', null, [], []);
  }
  window.addEventListener('pagehide', storeSettings);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') storeSettings();
  });

  // A new width may change the layout: every field's cut is measured again.
  window.addEventListener('resize', () => {
    fit();
    if (cutWaiting.size === 0) requestAnimationFrame(measureCuts);
    nodes.forEach((el, id) => { if (kinds[id] === EDIT && el) cutWaiting.add(id); });
  });

  // A new build's worker, once it has every file, waits: the page says a
  // new version is there, and a click lets the worker take over and loads
  // the page again. What was typed is kept: every value is in save.ft.
  function watchForUpdate(registration) {
    const offer = (worker) => {
      if (worker && navigator.serviceWorker.controller) offerUpdate(worker);
    };
    const follow = (worker) => {
      if (!worker) return;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed') offer(worker);
      });
    };
    offer(registration.waiting);
    follow(registration.installing);
    registration.addEventListener('updatefound', () => follow(registration.installing));
    // A page kept open (an installed app) looks again when it comes back.
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible') registration.update().catch(() => {});
    });
  }

  function offerUpdate(worker) {
    if (document.getElementById('kv-update')) return;
    const bar = make('div', 'kv-update', 'status');
    bar.id = 'kv-update';
    const button = make('button', 'kv-update-button');
    button.type = 'button';
    button.textContent = pageText.update;
    button.addEventListener('click', () => {
      button.disabled = true;
      navigator.serviceWorker.addEventListener('controllerchange', () => {
        // The new version opens on the tab shown, as a link to it would.
        showAddress();
        sessionStorage.setItem(FOLLOW_ADDRESS, '1');
        location.reload();
      });
      worker.postMessage('kvalon-take-over');
    });
    bar.append(button);
    document.body.append(bar);
  }

  return {
    create(kind, parent, model) {
      const el = element(kind);
      el.dataset.kv = model;
      const id = nodes.length;
      nodes.push(el);
      kinds.push(kind);
      const holder = nodes[parent];
      if (kind === MAIN) mainWindow = el;
      if (kind === MENUBAR) {
        holder.insertBefore(el, holder.querySelector(':scope > .kv-client'));
      } else {
        holder.append(el);
      }
      return id;
    },
    remove(node) {
      if (nodes[node]) nodes[node].remove();
      nodes[node] = null;
    },
    place(node, left, top, width, height) {
      const el = nodes[node], kind = kinds[node], style = el.style;
      if (kind === MENUBAR) return;
      style.width = width + 'px';
      style.height = height + 'px';
      if (kind === MAIN || kind === DIALOG) return;
      style.left = left + 'px';
      style.top = top + 'px';
    },
    fill(node) {
      const style = nodes[node].style;
      style.left = style.top = '0';
      style.width = style.height = '100%';
    },
    font(node, family, pixels, bold, italic, underline, color) {
      const style = nodes[node].style;
      style.fontFamily = family;
      style.fontSize = pixels + 'px';
      style.fontWeight = bold ? 'bold' : 'normal';
      style.fontStyle = italic ? 'italic' : 'normal';
      style.textDecoration = underline ? 'underline' : 'none';
      style.color = color;
    },
    background(node, color) {
      const el = nodes[node];
      el.style.backgroundColor = color;
      const legend = el.querySelector(':scope > .kv-legend');
      if (legend) legend.style.backgroundColor = color;
    },
    border(node, kind) { nodes[node].dataset.border = ['none', 'single', 'sunken'][kind]; },
    show(node, shown) {
      const el = nodes[node];
      el.hidden = !shown;
      if (kinds[node] === DIALOG && shown) fit();
    },
    stack(node, level) { nodes[node].style.zIndex = String(level); },
    enable(node, enabled) {
      const el = nodes[node];
      if ('disabled' in el) el.disabled = !enabled;
      else el.setAttribute('aria-disabled', String(!enabled));
    },
    name(node, text) {
      const el = nodes[node];
      if (kinds[node] === MAIN) return;
      if (text) el.setAttribute('aria-label', text);
      else el.removeAttribute('aria-label');
      // A plain span's name is not read: a named label (the calculator's
      // first number) is a status, whose changes are told as well.
      if (kinds[node] === LABEL) {
        if (text) el.setAttribute('role', 'status');
        else el.removeAttribute('role');
      }
      el.dataset.named = text ? '1' : '';
    },
    tip(node, text) {
      const el = nodes[node];
      if (text) el.title = text;
      else el.removeAttribute('title');
    },
    text(node, text) {
      const el = nodes[node], kind = kinds[node];
      switch (kind) {
        case MAIN: document.title = text; return;
        case DIALOG:
          el.querySelector('.kv-title').textContent = text;
          if (!el.dataset.named) el.setAttribute('aria-label', text);
          return;
        case GROUP:
          el.querySelector(':scope > .kv-legend').textContent = text;
          el.classList.toggle('kv-captioned', text !== '');
          if (!el.dataset.named) el.setAttribute('aria-label', text);
          return;
        case MEMO: el.value = text; return;
        default:
          el.textContent = text;
          if (el.classList.contains('kv-cut')) measureCut(node);
      }
    },
    memoMode(node, wordWrap, scrollBar) {
      const style = nodes[node].style;
      style.whiteSpace = wordWrap ? 'pre-wrap' : 'pre';
      style.overflowY = scrollBar ? 'scroll' : 'hidden';
    },
    align(node, alignment) { nodes[node].style.textAlign = ['left', 'right', 'center'][alignment]; },
    fieldText(node, text, caret) {
      const el = nodes[node];
      // A field without the focus shows its text from the start, as a new
      // text leaves it; only the caret of the focused one is placed.
      if (el.value !== text) {
        el.value = text;
        if (document.activeElement === el) el.setSelectionRange(caret, caret);
      }
      measureCut(node);
    },
    cutToFit(node) {
      nodes[node].classList.add('kv-cut');
      measureCut(node);
    },
    fieldMode(node, readOnly, numberMode, marksCutFocused) {
      const el = nodes[node];
      el.readOnly = !!readOnly;
      if (numberMode && !readOnly) el.inputMode = 'decimal';
      el.classList.toggle('kv-unmarked-focused', !marksCutFocused);
    },
    items(node, lines) {
      const el = nodes[node], kind = kinds[node];
      const items = lines === '' ? [] : lines.split('\n');
      el.replaceChildren();
      items.forEach((text, i) => {
        if (kind === COMBO || kind === LIST) {
          const option = document.createElement('option');
          option.textContent = text;
          el.append(option);
          return;
        }
        const item = document.createElement('button');
        item.type = 'button';
        item.textContent = text;
        if (kind === TABS) {
          item.setAttribute('role', 'tab');
          item.setAttribute('aria-selected', 'false');
          item.tabIndex = -1;
          item.addEventListener('click', () =>
            call('kv_tab', null, ['number', 'number', 'number'], [node, i, 0]));
        } else {
          item.setAttribute('role', 'menuitem');
          item.addEventListener('click', () =>
            call('kv_menu', null, ['number', 'number'], [node, i]));
        }
        el.append(item);
      });
    },
    choose(node, index) {
      const el = nodes[node];
      if (kinds[node] !== TABS) {
        el.selectedIndex = index;
        if (el.classList.contains('kv-cut')) measureCut(node);
        return;
      }
      Array.from(el.children).forEach((tab, i) => {
        tab.setAttribute('aria-selected', String(i === index));
        tab.tabIndex = i === index ? 0 : -1;
      });
      if (built) showChosenTab(el);
    },
    // The children last in the parent, in this order.
    order(parent, children) {
      const holder = nodes[parent], els = children.map((child) => nodes[child]);
      putInOrder(holder, els);
      if (mainWindow && holder.parentNode === mainWindow && holder.classList.contains('kv-client')) {
        clientOrder = els;
        choosersMoved = false;
        placeChoosers();
      }
    },
    fieldLabel(node) { nodes[node].setAttribute('aria-hidden', 'true'); },
    keyPanel(node) {
      const panel = nodes[node];
      panel.classList.add('kv-keys');
      panel.addEventListener('keydown', (e) => calculatorKey(panel, e));
    },
    focus(node) {
      const el = nodes[node], kind = kinds[node];
      if (!built) focusWaiting = node;
      else if (kind === DIALOG) {
        if (!el.contains(document.activeElement)) focusBeforeDialog = document.activeElement;
        el.querySelector('.kv-close').focus();
      } else if (kind === MAIN) {
        if (focusBeforeDialog && focusBeforeDialog.isConnected) focusBeforeDialog.focus();
        focusBeforeDialog = null;
      } else {
        el.focus();
      }
    },
    // The page's own menu: the stored settings file to download and to
    // open, under one item, since the window's bar has room for one more.
    pageMenu(node) {
      const bar = nodes[node];
      const top = make('button', 'kv-page-item', 'menuitem');
      top.type = 'button';
      top.setAttribute('aria-haspopup', 'menu');
      top.setAttribute('aria-expanded', 'false');
      top.textContent = 'save.ft';
      const menu = make('div', 'kv-page-menu', 'menu');
      menu.setAttribute('aria-label', 'save.ft');
      menu.hidden = true;
      const close = (refocus) => {
        menu.hidden = true;
        top.setAttribute('aria-expanded', 'false');
        if (refocus) top.focus();
      };
      const item = (text, act) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.setAttribute('role', 'menuitem');
        button.textContent = text;
        button.addEventListener('click', () => {
          close(false);
          act();
        });
        menu.append(button);
        return button;
      };
      item(pageText.download, download).dataset.kvText = 'download';
      item(pageText.open, () => loader.click()).dataset.kvText = 'open';
      // On the whole screen (the layout for the finger) the menu has a
      // close button of its own; elsewhere it is not shown.
      const shut = make('button', 'kv-close kv-menu-close', 'menuitem');
      shut.type = 'button';
      shut.setAttribute('aria-label', pageText.close);
      shut.textContent = '×';
      shut.addEventListener('click', () => close(true));
      menu.append(shut);
      top.addEventListener('click', () => {
        const open = menu.hidden;
        menu.hidden = !open;
        top.setAttribute('aria-expanded', String(open));
        if (open) menu.firstChild.focus();
      });
      menu.addEventListener('keydown', (e) => {
        const items = Array.from(menu.children).filter((el) => el.checkVisibility());
        const at = items.indexOf(document.activeElement);
        if (e.key === 'Escape') close(true);
        else if (e.key === 'ArrowDown') items[(at + 1) % items.length].focus();
        else if (e.key === 'ArrowUp') items[(at + items.length - 1) % items.length].focus();
        else return;
        e.preventDefault();
      });
      menu.addEventListener('focusout', (e) => {
        if (!menu.contains(e.relatedTarget) && e.relatedTarget !== top) close(false);
      });
      const holder = make('span', 'kv-page-holder');
      holder.append(top, menu);
      bar.append(holder);
    },
    // The page's address as lines of "name\tvalue", for the program to read.
    // At the start of a reload there are none: the address may lag behind
    // the last change, and the page starts on "save.ft" as it is.
    addressLines(atStart) {
      const follow = sessionStorage.getItem(FOLLOW_ADDRESS) !== null;
      sessionStorage.removeItem(FOLLOW_ADDRESS);
      if (atStart && !follow &&
          performance.getEntriesByType('navigation')[0]?.type === 'reload') return '';
      const lines = [];
      for (const [name, value] of new URLSearchParams(location.hash.slice(1)))
        lines.push(`${name.replace(/[\t\n]/g, ' ')}\t${value.replace(/[\t\n]/g, ' ')}`);
      return lines.join('\n');
    },
    ready(node) {
      built = true;
      fit(() => {
        document.querySelectorAll('.kv-tabs').forEach(showChosenTab);
        if (focusWaiting) this.focus(focusWaiting);
      });
      setTimeout(showAddress);
      performance.mark('kvalon-ready');
      document.documentElement.dataset.kvReady = '1';
      if ('serviceWorker' in navigator && location.protocol !== 'file:')
        navigator.serviceWorker.register('sw.js').then(watchForUpdate, () => {});
    },
    alert(text) { window.alert(text); },
    storeLater() {
      if (storeWaiting) return;
      storeWaiting = true;
      // A hidden page draws no frame.
      if (document.visibilityState === 'visible') requestAnimationFrame(() => setTimeout(storeSettings));
      else setTimeout(storeSettings);
    },
    // Whether the first of the browser's languages that the program speaks
    // (Russian or English) is Russian; English when it speaks none of them.
    speaksRussian() {
      const languages = navigator.languages?.length ? navigator.languages : [navigator.language];
      for (const language of languages) {
        const code = String(language || '').slice(0, 2).toLowerCase();
        if (code === 'ru') return true;
        if (code === 'en') return false;
      }
      return false;
    },
    // The page's own texts in the language in use, shown at once.
    texts(shown) {
      Object.assign(pageText, shown);
      document.documentElement.lang = shown.lang;
      document.title = shown.title;
      const description = document.querySelector('meta[name="description"]');
      if (description) description.content = shown.description;
      // The manifest in English is made from the same translations.
      const manifest = document.querySelector('link[rel="manifest"]');
      if (manifest) {
        manifest.href = shown.lang === 'ru' ? 'manifest.webmanifest'
          : `manifest.${shown.lang}.webmanifest`;
      }
      notice.querySelector('button').textContent = shown.download;
      for (const el of document.querySelectorAll('.kv-close'))
        el.setAttribute('aria-label', shown.close);
      for (const el of document.querySelectorAll('[data-kv-text]'))
        el.textContent = pageText[el.dataset.kvText];
      const update = document.querySelector('#kv-update button');
      if (update) update.textContent = shown.update;
    },
    // Shows the lasting notice with `text`, or takes it away (null).
    notice(text) {
      notice.hidden = text === null;
      notice.querySelector('p').textContent = text === null ? '' : text;
    },
    open(address) { window.open(address, '_blank', 'noopener'); },
  };
})();
