// Runs before the program, in the page and under node: the command line, the log and the files.
// The page contract is described at the top of engine/app/web_driver.cpp.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  const inNode = typeof process === 'object' && typeof process.versions === 'object' &&
                 typeof process.versions.node === 'string' && typeof window === 'undefined';
  Module.preRun = Module.preRun || [];

  if (inNode) {
    // The command line's world: the host's folders under their own paths (but the program's own
    // /data and fonts, and /dev, /proc and /sys), its environment (the home and XDG folders, the
    // locale) and the folder node was started in.
    Module.preRun.push(function () {
      const fs = require('fs');
      for (const name of Object.keys(process.env)) ENV[name] = process.env[name];
      for (const name of fs.readdirSync('/')) {
        if (['dev', 'proc', 'sys', 'data', 'usr'].includes(name)) continue;
        const host = '/' + name;
        let stat;
        try { stat = fs.statSync(host); } catch (e) { continue; }
        if (!stat.isDirectory()) continue;
        try {
          if (!FS.analyzePath(host).exists) FS.mkdir(host);
          FS.mount(NODEFS, {root: host}, host);
        } catch (e) {
          // A folder that cannot be mounted is simply not seen.
        }
      }
      try { FS.chdir(process.cwd()); } catch (e) {}
    });
    return;
  }

  // The page: flags from the address's query, by the command line's names.
  const state = window.tollimere = window.tollimere || {};
  state.state = 'loading';
  const problems = [];
  const show = text => {
    const p = document.getElementById('problem');
    if (!p) return;
    p.textContent = text;
    p.hidden = false;
  };
  if (!Module.arguments) {
    const args = [];
    let input = null;
    for (const part of location.search.replace(/^\?/, '').split('&')) {
      if (!part) continue;
      const at = part.indexOf('=');
      const name = decodeURIComponent(at < 0 ? part : part.slice(0, at));
      const value = at < 0 ? null : decodeURIComponent(part.slice(at + 1).replace(/\+/g, ' '));
      if (name === 'input' && value !== null) {
        input = value;
        args.push('--input', '/input.txt');
        continue;
      }
      args.push('--' + name);
      if (value !== null) args.push(value);
    }
    Module.arguments = args;
    if (input !== null) {
      // The input script comes first, from the address given (relative to the page).
      Module.preRun.push(function () {
        addRunDependency('input-script');
        fetch(input).then(r => {
          if (!r.ok) throw new Error('the server answered ' + r.status);
          return r.arrayBuffer();
        }).then(b => {
          FS.writeFile('/input.txt', new Uint8Array(b));
        }).catch(e => {
          const line = 'cannot fetch the input script ' + input + ': ' + e.message;
          console.error(line);
          // Without the file the game stops before it starts, as the command line does.
          problems.push(line);
        }).finally(() => removeRunDependency('input-script'));
      });
    }
  }

  // One console line per line of the log; errors and warnings as the console's own.
  Module.print = Module.print || (text => console.log(text));
  Module.printErr = Module.printErr || (text => {
    problems.push(text);
    if (problems.length > 50) problems.shift();
    if (text.startsWith('ERROR')) console.error(text);
    else if (text.startsWith('WARNING')) console.warn(text);
    else console.log(text);
  });
  // Over before its first frame (a bad flag): what it said, on the page.
  const onRunState = Module.onRunState;
  Module.onRunState = (name, code) => {
    if (name === 'ended' && code !== 0 && !state.ran) {
      const said = problems.join('\n') || 'the game stopped (' + code + ')';
      console.error('the game did not start: ' + said);
      show(said);
    }
    if (name === 'running') state.ran = true;
    if (onRunState) onRunState(name, code);
  };
  Module.canvas = Module.canvas || document.getElementById('canvas');
})();
