[playlist]
NumberOfEntries=2000000000
File1=http://one.example/a
File2=http://two.example/b
Title1=Huge
