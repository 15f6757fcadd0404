'use strict';

process.execPath = require('node:path').join(__dirname, 'qemu-node.sh');
